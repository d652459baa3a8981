/*
 * Asks for a yes or no before a limited action, and shows a success message once a mail is taken
 * over. The dialog's two buttons report through `onAnswer`, which the asking coroutine ties to the
 * dialog's `close`, so one press both shuts the dialog and gives the coroutine its answer.
 */
#include "ui/kit/tempi_limited_actions.h"

#include "ui/kit/buttons.h"
#include "ui/kit/dialogs.h"
#include "ui/kit/messages.h"
#include "ui/view/views.h"

namespace tempi {

namespace {

constexpr int kDialogWidth = 460;

} // namespace

View TempiLimitedActionDialog::build(Context) const {
    // The focus opens on the refusing button, so confirming takes a deliberate move.
    return DialogBody{
        .name = u"tempi-limited-action-dialog"_s,
        .title = title,
        .content = Text{.text = message},
        .actions = {
            Button{.label = u"Annuler"_s,
                   .kind = ButtonKind::text,
                   .autofocus = true,
                   .onTap = [answer = onAnswer] { answer(false); }},
            Button{.label = actionLabel, .kind = ButtonKind::filled, .onTap = [answer = onAnswer] { answer(true); }}}};
}

Future<bool> confirmTempiLimitedAction(Context context, QString message, QString title, QString actionLabel) {
    const auto answer =
        co_await tempiShowDialog<bool>(context, {.maxWidth = kDialogWidth}, [=](Context, Close<bool> close) {
            return TempiLimitedActionDialog{.title = title,
                                            .message = message,
                                            .actionLabel = actionLabel,
                                            .onAnswer = [close](bool confirmed) { close(confirmed); }};
        });
    // A dialog that closes without a button press yields no value, which counts as a refusal.
    co_return answer.value_or(false);
}

void tempiInvitationEmailAccepted(const Context& context) {
    showMessage(context,
                {.text = u"Invitation prise en charge par le service email."_s, .tone = Tone::success, .duration = 4s});
}

} // namespace tempi
