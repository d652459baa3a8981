// The links to copy: a personal link prepared for one person and one team, and the employees' sign-in address.
#pragma once

#include "data/tempi_api.h"
#include "domain/people/tempi_agent_profile.h"
#include "domain/people/tempi_scoped_access.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiAccessScope;

struct TempiInvitationSettingsSection {
    std::shared_ptr<TempiApi> api;
    /// Without it the section works the workspace out from the access scope and the agent profiles.
    OptionalText workspaceId;

    static std::shared_ptr<ViewState> createState();
};

struct TempiInvitationSettingsResult {
    std::optional<TempiAgentProfilesResult> profiles;
    TempiLernixInviteCapability capability;
};

/// The profiles' workspace, else the scope's, else empty.
QString tempiEffectiveInviteWorkspaceId(const std::optional<TempiAgentProfilesResult>& profiles,
                                        const TempiAccessScope& scope);
bool tempiBackendMayResolveInviteWorkspace(const TempiAccessScope& scope);
QString tempiLernixInviteStatusLabel(TempiLernixInviteStatus status);

/// "https://<web console>/#/my", or none while the console's host is not set.
OptionalText tempiEmployeeSignInLink();

} // namespace tempi
