// The road from the roster to a saved profile: read the agent afresh, open the editor, and save what it answers.
#pragma once

#include "data/tempi_api.h"
#include "features/agents/tempi_agent_profile_dialog.h"

namespace tempi {

struct TempiAgentEditRequest {
    TempiAgentProfile profile;
    /// The page may still edit, in the workspace where the edit began.
    std::function<bool()> isCurrent;
    /// The page's editor of the agent's working hours, which the dialog offers.
    Callback<> onEditScheduleHours;
    Callback<bool> setBusy;
    std::shared_ptr<TempiService> service;
    QString workspaceId;
};

/// True when the page must read its roster again: saved, removed, or an address replaced.
Future<bool> tempiEditAgentProfile(Context context, TempiAgentEditRequest request);

struct TempiAgentSave {
    TempiAgentProfile profile;
    bool canManageSharedWorkspace = false;
    TempiAgentProfileFormResult result;
    std::shared_ptr<TempiService> service;
    QString workspaceId;
};

/// The profile, then the photo, then the public name; fails as the first that fails, the earlier ones staying.
Future<> tempiSaveAgentProfile(TempiAgentSave save);

/// Whether `fresh`, the agent read again, holds what a save of `result` over `before` sent.
bool tempiAgentProfileHolds(const TempiAgentProfile& fresh, const TempiAgentProfile& before,
                            const TempiAgentProfileFormResult& result, bool shared);

/// The owner of the workspace, but not one limited to one product; nobody without an access scope.
bool tempiSharedIdentityAllowed(const Context& context);

/// Removes the agent after a preview, a reason and a consent; true once removed.
Future<bool> tempiRemoveWorkspaceAgent(Context context, TempiAgentProfile profile, std::function<bool()> stillAllowed,
                                       std::shared_ptr<BackendClient> client, QString workspaceId);

} // namespace tempi
