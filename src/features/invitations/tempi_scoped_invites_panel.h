// The targeted invitations of a workspace: inviting a person, and the life of each invitation afterwards.
#pragma once

#include "core/future.h"
#include "domain/people/tempi_scoped_access.h"
#include "domain/people/tempi_teams.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiScopedInvitesPanel {
    OptionalText workspaceId;
    QString workspaceName = u"Workspace actuel"_s;
    /// Shown on the "Inviter" tab.
    View linksSection;

    static std::shared_ptr<ViewState> createState();
};

/// The title of the page and its three buttons, each disabled without its callback.
struct TempiAgentInvitationsHeader {
    Callback<> onInvite;
    Callback<> onRefresh;
    Callback<> onCleanup;

    View build(Context) const;
};

/// One invitation and the menu of what may be done with it, disabled while `busy`.
struct TempiLimitedInviteCard {
    QString key;
    TempiScopedInvite invite;
    std::optional<TempiWorkspaceTeam> team;
    bool busy = false;
    Callback<QString, TempiScopedInvite> onAction;

    View build(Context context) const;
};

/// "Active", "Utilisée", "Expirée", "Révoquée", or the status as received.
QString tempiInviteStatusLabel(const QString& status);
/// " • expire le DD/MM/YYYY" in local time; empty without an expiry.
QString tempiInviteExpiryLabel(const std::optional<DateTime>& expiresAt);

/// Shows the regenerated link once; nothing for an invitation without one.
Future<> showTempiScopedInviteLinkDialog(Context context, TempiScopedInvite invite);
Future<bool> confirmTempiScopedInviteDeletion(Context context, TempiScopedInvite invite);

} // namespace tempi
