#include "viewmodel/tempi_agent_profiles_source.h"

#include "data/api/tempi_agent_profiles_api.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

TempiAgentProfilesSource tempiAgentProfilesSource(std::shared_ptr<TempiService> service) {
    return {
        .signedInUserId = [service] { return service->client()->userId(); },
        .read =
            [service](OptionalText workspaceId) {
                return TempiAgentProfilesApi::fetchAgentProfiles(service->api(), {.workspaceId = workspaceId});
            },
    };
}

std::optional<QSet<QString>> tempiDashboardDisplayedUserUids(const AdminTempiroVm& vm) {
    if (const auto member = vm.effectiveUserFilter()) return QSet<QString>{*member};
    if (vm.effectiveGroupFilter()) return toSet(vm.scopedUserUids);
    return std::nullopt;
}

} // namespace tempi
