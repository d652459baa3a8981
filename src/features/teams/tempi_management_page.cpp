#include "features/teams/tempi_management_page.h"

#include "access/tempi_access_scope.h"
#include "domain/workspace/tempi_workspace.h"

namespace tempi {

QString tempiTrimmedWorkspaceId(const OptionalText& workspaceId) {
    return cleaned(workspaceId).value_or(QString());
}

bool tempiManagementPageMayWrite(const Context& context, const OptionalText& loadedWorkspaceId,
                                 const QString& selectedWorkspaceId) {
    // The lists carry no edit flag of their own: a read that came back stands for it.
    return tempiWorkspaceActionAllowed({.canManage = TempiAccessScope::of(context).canManageSharedWorkspace(),
                                        .loadedWorkspaceId = loadedWorkspaceId,
                                        .backendCanEdit = loadedWorkspaceId.has_value(),
                                        .selectedWorkspaceId = selectedWorkspaceId});
}

} // namespace tempi
