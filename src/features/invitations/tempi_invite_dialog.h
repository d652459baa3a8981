// The invitation of one person, by e-mail address, into one team of a workspace. A delivery team also asks for a
// store, and its manager for the cash option. With a link preparer it prepares a personal link and sends no mail.
#pragma once

#include "core/future.h"
#include "domain/people/tempi_scoped_access.h"
#include "domain/people/tempi_teams.h"
#include "ui/view/view.h"

namespace tempi {

/// Prepares the link of a request, with the store and the cash option of a delivery team.
using TempiInviteLinkPreparer =
    std::function<Future<TempiScopedInvite>(TempiScopedInviteRequest request, OptionalText storeId, bool receiveCash)>;

struct TempiScopedInviteDialog {
    QString workspaceId;
    QString workspaceName;
    /// Without them the dialog reads them itself. Only the active ones are offered.
    std::optional<QList<TempiWorkspaceTeam>> teams;
    TempiInviteLinkPreparer prepareLink;
    Callback<TempiScopedInvite> onDone;
    Callback<> onCancel;

    static std::shared_ptr<ViewState> createState();

    /// The invitation once "Terminer" is pressed; nothing otherwise.
    Future<std::optional<TempiScopedInvite>> show(Context opener) const;
};

/// Says that a team must be chosen first; completes when it is closed.
Future<> tempiShowInviteTeamRequiredDialog(Context opener, bool linkMode);

/// The job title that a team gives, which the person cannot type.
QString tempiInviteJobTitle(const QList<TempiWorkspaceTeam>& teams, const OptionalText& teamId);

} // namespace tempi
