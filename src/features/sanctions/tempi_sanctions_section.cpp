/*
 * Builds the sanctions page from the shell's slot and view model, and wraps it in two scopes. The
 * outer one publishes the users that the dashboard displays, the inner one the single member
 * filter. That order matters: the inner scope saves the outer ids before its own hide them.
 */
#include "features/sanctions/tempi_sanctions_section.h"

#include "features/sanctions/tempi_sanctions_panel.h"
#include "features/shell/tempi_section_presentation.h"
#include "ui/kit/tempi_agent_display_scope.h"
#include "viewmodel/tempi_agent_profiles_source.h"

namespace tempi {

View tempiSanctionsSection(const TempiShellSlot& slot, const TempiScopedCacheKey& pageKey) {
    const AdminTempiroVm& vm = *slot.viewModel;
    const auto source = tempiAgentProfilesSource(vm.service);
    const OptionalText workspaceId = vm.effectiveWorkspaceId();
    // Managing takes both an allowed access scope and ownership. `onMutated` names sanctions as
    // what changed.
    const TempiSanctionsPanel page{{
        .service = vm.service,
        .workspaceId = workspaceId.value_or(QString()),
        .period = vm.activeRange(),
        .pageCache = slot.pageCache,
        .cacheKey = pageKey,
        .onMutated = [onMutation = slot.onMutation] { onMutation(TempiCacheMutation::sanctions); },
        .canManage = slot.accessScope.allowed && slot.accessScope.isOwner(),
        .place = {slot.baseKey.workspaceIdentity(), tempiSectionName(TempiUnifiedSection::sanctions)},
    }};
    return TempiAgentDisplayScope{
        .source = source,
        .workspaceId = workspaceId,
        .userUids = tempiDashboardDisplayedUserUids(vm),
        .child = TempiSanctionMemberScope{
            .source = source, .workspaceId = workspaceId, .userFilter = vm.effectiveUserFilter(), .child = page}};
}

} // namespace tempi
