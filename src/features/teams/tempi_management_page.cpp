#include "features/teams/tempi_management_page.h"

#include "access/tempi_access_scope.h"
#include "backend/write_outcome.h"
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

Future<> tempiRunManagementWrite(TempiManagementWrite page, Task<> write, Task<> reload,
                                 std::function<QString(const Failure&)> failureText) {
    page.busy = true;
    page.error.clear();
    page.page.rebuild();
    const auto done = co_await settle(write());
    if (done.ok() && page.page.mounted()) co_await reload();
    if (!page.page.mounted()) co_return;
    if (!done.ok()) page.error = failureText(done.failure());
    page.busy = false;
    page.page.rebuild();
}

Future<> tempiRunManagementWrite(TempiManagementWrite page, Task<> write, Task<> reload, TempiWriteWords words) {
    page.busy = true;
    page.error.clear();
    page.page.rebuild();
    const auto done = co_await settle(write());
    const bool lost = !done.ok() && writeFailureOf(done.failure()) == WriteFailure::notConfirmed;
    if ((done.ok() || lost) && page.page.mounted()) co_await reload();
    if (!page.page.mounted()) co_return;
    if (lost)
        page.error = tempiPageWriteUnconfirmedText(words);
    else if (!done.ok())
        page.error = tempiWriteFailureText(done.failure(), words);
    page.busy = false;
    page.page.rebuild();
}

} // namespace tempi
