// The question asked before an invitation or a limited access is acted on, and the message that follows a mail.
#pragma once

#include "core/future.h"
#include "ui/view/view.h"

namespace tempi {

/// The inside of the question's dialog; `onAnswer` hears true only from the action's button.
struct TempiLimitedActionDialog {
    QString title;
    QString message;
    QString actionLabel = u"Supprimer"_s;
    Callback<bool> onAnswer;

    View build(Context context) const;
};

/// True only when the action's button is pressed: "Annuler", a tap outside or Escape all answer false.
Future<bool> confirmTempiLimitedAction(Context context, QString message, QString title,
                                       QString actionLabel = u"Supprimer"_s);

/// Says that the mail service took the invitation or the guide over.
void tempiInvitationEmailAccepted(const Context& context);

} // namespace tempi
