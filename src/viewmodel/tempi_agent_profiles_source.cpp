#include "viewmodel/tempi_agent_profiles_source.h"

#include "data/api/tempi_agent_profiles_api.h"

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

} // namespace tempi
