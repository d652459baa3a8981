// The question asked before an invitation or an access is acted on, and the message that follows a mail.
#pragma once

#include "ui/kit/dialogs.h"
#include "ui/kit/messages.h"

namespace tempi {

inline Future<bool> confirmTempiLimitedAction(const Context& context, const QString& message, const QString& title,
                                              const QString& actionLabel = u"Supprimer"_s) {
    return confirm(context, {.title = title, .message = message, .confirmLabel = actionLabel});
}

inline void tempiInvitationEmailAccepted(const Context& context) {
    showMessage(context, u"Invitation prise en charge par le service email."_s, Tone::success);
}

} // namespace tempi
