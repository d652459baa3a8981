/*
 * Runs a save and reports refreshes still pending after it. The warning offers a retry, and the
 * retry shows the warning again while anything is left, so the two functions call each other until
 * the count reaches zero or the context is gone.
 */
#include "features/timeline/tempi_timeline_saving.h"

#include "core/numbers.h"

#include "ui/kit/messages.h"

namespace tempi {
namespace {

// Declared ahead because the warning's button needs it.
Future<> retryRefresh(Context context, Task<int> retry);

void tempiShowTimelineRefreshWarning(const Context& context, int pendingCount, const Task<int>& retry) {
    if (!context.mounted()) return;
    const QString pending = pendingCount == 1 ? u"Une actualisation reste à faire."_s
                                              : frenchInteger(pendingCount) + u" actualisations restent à faire."_s;
    // The button is pressed later, so the context and the retry are captured by copy.
    showMessage(context, {.text = u"Temps enregistré. " + pending,
                          .tone = Tone::warning,
                          .persistent = true,
                          .actionLabel = u"Réessayer"_s,
                          .onAction = [=] { retryRefresh(context, retry); }});
}

Future<> retryRefresh(Context context, Task<int> retry) {
    const int pendingCount = co_await retry();
    if (!context.mounted()) co_return;
    // The warning is persistent and is taken down before its replacement appears.
    hideCurrentMessage(context);
    if (pendingCount > 0)
        tempiShowTimelineRefreshWarning(context, pendingCount, retry);
    else
        showMessage(context, u"Les données sont maintenant actualisées."_s, Tone::success);
}

} // namespace

Future<bool> tempiSaveTimelineAdjustmentWithUi(const Context& context, const TempiAdjustedOverview& overview,
                                               const TempiTimelineAdjustmentDraft& draft) {
    return tempiSaveTimelineAdjustment(overview, draft, std::bind_front(tempiShowTimelineRefreshWarning, context));
}

} // namespace tempi
