// The links to copy: a personal link prepared for one person and one team, and the employees' sign-in address.
#pragma once

#include "backend/backend_client.h"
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

/// The capability of a workspace; the pending one when none may be asked for or the answer fails.
Future<TempiLernixInviteCapability>
tempiLoadInviteCapability(TempiAccessScope scope, std::shared_ptr<BackendClient> client, QString workspaceId);

/// None once `isCurrent` turns false on the way. Without a workspace the profiles say which one it is.
Future<std::optional<TempiInvitationSettingsResult>> tempiFetchInvitationSettings(
    TempiAccessScope scope, std::shared_ptr<BackendClient> client, std::function<bool()> isCurrent,
    std::function<Future<std::optional<TempiAgentProfilesResult>>()> loadProfiles, QString workspaceId);

struct TempiInviteLoadingNotice {
    View build(Context) const;
};

struct TempiInvitationLinksPanel {
    bool loading = false;
    bool canManage = false;
    Callback<> onPrepareLink;
    Callback<> onCopySignIn;

    View build(Context context) const;
};

struct TempiInvitationSettingsCard {
    QString workspaceLabel;
    TempiLernixInviteCapability capability;
    bool loading = false;
    bool canManage = false;
    Callback<> onPrepareLink;
    Callback<> onCopySignIn;

    View build(Context context) const;
};

/// The profiles' workspace, else the scope's, else empty.
QString tempiEffectiveInviteWorkspaceId(const std::optional<TempiAgentProfilesResult>& profiles,
                                        const TempiAccessScope& scope);
bool tempiBackendMayResolveInviteWorkspace(const TempiAccessScope& scope);
QString tempiLernixInviteStatusLabel(TempiLernixInviteStatus status);

/// "https://<web console>/#/my", or none while the console's host is not set.
OptionalText tempiEmployeeSignInLink();

} // namespace tempi
