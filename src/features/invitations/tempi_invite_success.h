// What takes the place of the invite form once an invitation exists: the mail's delivery as the backend reports it,
// or the prepared link to share by hand.
#pragma once

#include "core/future.h"
#include "data/api/tempi_delivery_invite_api.h"
#include "data/api/tempi_invitation_mail.h"
#include "domain/people/tempi_scoped_access.h"
#include "domain/people/tempi_teams.h"
#include "ui/view/view.h"

#include <QSet>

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

/// The mails of a page whose answer was lost. Nothing that the backend gives back tells whether such a mail went, so
/// the next send of it is asked for with a warning that it may already have gone. A page keeps one for its mails.
class TempiUnsureMails {
public:
    bool contains(const TempiInvitationMail& mail) const;
    void mark(const TempiInvitationMail& mail, bool unsure);

private:
    QSet<QString> keys_;
};

/// Asks before an invitation or the sign-in guide is mailed again; true only once "Envoyer" is pressed. When the last
/// send of that mail was not confirmed, it says that the mail may already have gone.
Future<bool> tempiConfirmInvitationMail(Context context, bool guide, bool unsure = false);

/// Has the mail sent, then says that the mail service took it while `context` is still shown. A lost answer marks
/// the mail in `unsure`; a send that is confirmed clears it.
Future<> tempiSendInvitationMail(Context context, TempiInvitationMail mail, std::shared_ptr<TempiUnsureMails> unsure);

/// What a mail's failure says: refused, unavailable, or for a lost answer that nothing tells whether it went and
/// that nothing is sent again by itself.
QString tempiInvitationMailFailureText(const Failure& failure, bool guide);

/// The delivery states that mean the mail is on its way.
bool tempiDeliveryPending(const QString& state);

} // namespace tempi
