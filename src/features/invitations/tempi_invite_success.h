// What takes the place of the invite form once an invitation exists: the mail's delivery as the backend reports it,
// or the prepared link to share by hand.
#pragma once

#include "core/future.h"
#include "data/api/tempi_delivery_invite_api.h"
#include "data/api/tempi_invitation_mail.h"
#include "domain/people/tempi_scoped_access.h"
#include "domain/people/tempi_teams.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiScopedInviteSuccess {
    TempiScopedInvite invite;
    std::optional<TempiWorkspaceTeam> team;
    /// Without it nothing is read, and the mail stays "on its way".
    std::optional<TempiInvitationDeliveryReader> readDelivery;

    static std::shared_ptr<ViewState> createState();
};

struct TempiManualInvitationSuccess {
    TempiScopedInvite invite;

    View build(Context context) const;
};

/// Puts `text` on the clipboard and says how it went.
Future<> tempiCopyInvitationText(Context context, QString text, QString copied, QString refused);

/// Asks before an invitation or the sign-in guide is mailed again; true only once "Envoyer" is pressed.
Future<bool> tempiConfirmInvitationMail(Context context, bool guide);

/// Has the mail sent, then says that the mail service took it while `context` is still shown.
Future<> tempiSendInvitationMail(Context context, TempiInvitationMail mail);

/// The delivery states that mean the mail is on its way.
bool tempiDeliveryPending(const QString& state);

} // namespace tempi
