/*
 * Reads workspace rows, keeps one user's chosen workspace, and decides whether a page may write to
 * the workspace it has loaded.
 */
#include "domain/workspace/tempi_workspace.h"

namespace tempi {

TempiWorkspaceOption TempiWorkspaceOption::fromMap(const Json& row) {
    return {
        .workspaceId = row["workspace_id"].text(),
        .displayName = row["display_name"].text(kDefaultName),
        .role = row["role"].text(),
        .canView = row["can_view"].flag(),
        .canManage = row["can_manage"].flag(),
        .isCurrent = row["is_current"].flag(),
        .accessMode = row["access_mode"].text(kDefaultAccessMode),
        .isAppOwnerSupport = row["is_app_owner_support"].flag(),
    };
}

bool TempiWorkspaceOption::isSupportMode() const {
    return isAppOwnerSupport || accessMode.trimmed() == u"app_owner_support";
}

// A blank user clears the workspace too, so no choice is ever held without an owner.
void TempiWorkspaceSelectionContext::remember(const OptionalText& userId, const OptionalText& workspaceId) {
    userId_ = trimmed(userId);
    workspaceId_ = userId_.isEmpty() ? std::nullopt : cleaned(workspaceId);
}

// Asking for another user resets the whole context, so going back to the first user finds no
// choice either.
OptionalText TempiWorkspaceSelectionContext::resolve(const OptionalText& userId) {
    if (trimmed(userId) != userId_) *this = {};
    return workspaceId_;
}

// The selected id is tested for presence first, since two missing ids would otherwise compare
// equal and allow the write.
bool tempiWorkspaceActionAllowed(const TempiWorkspaceAction& action) {
    const OptionalText selected = cleaned(action.selectedWorkspaceId);
    return action.canManage && action.backendCanEdit && selected && selected == cleaned(action.loadedWorkspaceId);
}

} // namespace tempi
