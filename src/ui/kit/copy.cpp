/*
 * Waits until the clipboard write has settled, whether it succeeded or failed, and then shows the
 * outcome as a message in the given context.
 */
#include "ui/kit/copy.h"

#include "core/process_wide.h"
#include "platform/clipboard.h"
#include "ui/kit/messages.h"

namespace tempi {

Future<> copyToClipboard(Context context, QString text, QString confirmation) {
    const auto copied = co_await settle(processWide<Clipboard>().setText(text));
    if (!context.mounted()) co_return;
    if (copied.ok())
        showMessage(context, confirmation, Tone::success);
    else
        showMessage(context, u"Copie impossible."_s, Tone::danger);
}

} // namespace tempi
