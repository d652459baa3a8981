/*
 * Gates the shell behind a read of the selected workspace's team directory. With no workspace, the
 * shell is shown as it is to a user limited to, or filtering on, their own time, and anyone else
 * gets a panel with a retry. With one, the shell becomes the child of a boundary whose key joins
 * user and workspace, so that a change of either starts the check again.
 */
#include "features/shell/tempi_team_scoped_dashboard.h"

#include "data/tempi_team_directory.h"
#include "features/shell/tempi_team_read_boundary.h"
#include "ui/kit/buttons.h"
#include "ui/kit/tempi_brand.h"
#include "viewmodel/tempi_dashboard_purge.h"

namespace tempi {
namespace {

/// Nobody needs a workspace to look at their own time.
View withoutWorkspace(const TempiUnifiedShell& shell) {
    const auto vm = shell.viewModel;
    if (shell.accessScope.requiresSelfScope() || vm->selfOnly || vm->effectiveUserFilter() == shell.ownUserKey)
        return shell;
    return TempiLoadingPanel{.title = u"Espace indisponible"_s,
                             .message = u"Un espace autorisé est nécessaire pour afficher les équipes."_s,
                             .busy = false,
                             .action = RetryButton{.onTap = [vm] { vm->vmEnsureAccessibleWorkspacesLoaded(true); }}};
}

} // namespace

View TempiTeamScopedDashboard::build(Context) const {
    const auto vm = shell.viewModel;
    if (!vm->effectiveWorkspaceId()) return withoutWorkspace(shell);

    const QString workspaceId = *vm->effectiveWorkspaceId();
    return TempiTeamReadBoundary{
        .key = shell.ownUserKey + u'|' + workspaceId,
        .read = [vm, workspaceId] { return tempiReadVisibleTeamDirectory(vm->service->client(), workspaceId); },
        .onScopeChanged =
            [vm, workspaceId, cache = shell.pageCache, opened = onWorkspaceOpened] {
                // The workspace is reported as opened before what is held for it gets purged.
                opened(workspaceId);
                tempiPurgeWorkspaceScope(*vm, *cache, workspaceId);
            },
        .child = shell};
}

} // namespace tempi
