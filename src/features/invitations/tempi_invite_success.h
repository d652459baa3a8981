// What takes the place of the invite form once an invitation exists: the mail's delivery as the backend reports it,
// or the prepared link to share by hand.
#pragma once

#include "core/future.h"
#include "data/api/tempi_delivery_invite_api.h"
#include "data/api/tempi_invitation_mail.h"
#include "domain/people/tempi_scoped_access.h"
#include "domain/people/tempi_teams.h"
#include "ui/kit/tempi_form_write.h"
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

/// Asks, then has the mail sent as a write of `page`, which `reload` reads again once it is sent or its answer lost.
/// Nothing read back would tell whether a mail whose answer was lost went: the page says so, and the next send of it
/// asks first.
Future<> tempiSendInvitationMailFromPage(TempiManagementWrite page, TempiInvitationMail mail,
                                         std::shared_ptr<TempiUnsureMails> unsure, Task<> reload);

/// The delivery states that mean the mail is on its way.
bool tempiDeliveryPending(const QString& state);

} // namespace tempi
