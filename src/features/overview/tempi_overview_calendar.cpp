#include "features/overview/tempi_overview_calendar.h"

#include "core/memo.h"
#include "data/history/tempi_month_history_cache.h"
#include "domain/activity/tempi_month_history_range.h"
#include "domain/activity/tempi_month_history_summary_codec.h"
#include "features/compact_period/tempi_compact_period_scope.h"
#include "features/history/tempi_calendar_facts.h"
#include "features/history/tempi_planned_history_grid.h"
#include "features/overview/tempi_overview_shown_scope.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

using Summaries = QList<TempiDailySummary>;

View withFacts(const TempiCompactCalendarFactsHost& host, const TempiCompactPeriodScope& period, DateRange calendar,
               const Context& context) {
    const auto& [vm, operations, keys, memory, kept] = host.subject;
    const TempiCompactPeriodScope month = *TempiCompactPeriodScope::maybeOf(context);
    if (period.denied || month.denied) {
        memory->deny();
        return {};
    }
    const auto days = memory->update({.identity = tempiCalendarFactsIdentity(*vm, keys),
                                      .range = calendar,
                                      .summaries = {period.summary, month.summary},
                                      .seal = host.projectionSettled,
                                      .reset = period.summary && !period.provisional});
    return Provide{CalendarFacts{days, days && (period.provisional || month.provisional)}, host.child};
}

/// The summaries of the buckets that the month cache has not just taken in: until the calendar's read is complete it
/// takes every member day of the buckets, and then those of the calendar's days alone. Deriving the rest again from a
/// team's buckets at each of their changes took a few milliseconds of a frame.
Summaries freshBeyondCache(const TempiPersistentPlatformHistory& history, DateRange calendar) {
    if (!history.ready) return {};
    QList<TempiFiveMinuteBucket> beyond;
    for (const TempiFiveMinuteBucket& bucket : *history.buckets)
        if (!calendar.contains(bucket.day())) beyond.append(bucket);
    return TempiMonthHistorySummaryCodec::fromBuckets(beyond);
}

Summaries synchronizeRange(const TempiPersistentPlatformHistory& history, DateRange calendar, QDate today) {
    Summaries summaries =
        TempiMonthHistoryCache::synchronizeRange(history.historyScope, *history.buckets, calendar, history.ready);
    if (!history.serverSummaries.isEmpty()) {
        summaries = tempiMergeStableHistorySummaries({.observations = history.serverSummaries,
                                                      .fresh = freshBeyondCache(history, calendar),
                                                      .stable = summaries});
    }
    summaries.removeIf([&](const TempiDailySummary& summary) { return summary.day > today; });
    return summaries;
}

class HistoryState : public StateOf<TempiPersistentPlatformHistory> {
    View build(Context) override {
        const TempiPersistentPlatformHistory& history = inputs();
        const auto vm = history.viewModel;
        const QDate start = vm->activeRange().start;
        const DateRange calendar = tempiMonthHistoryDisplayRangeFor(start);
        const Summaries& summaries = summaries_.get(
            {history.historyScope, calendar, vm->today(), history.buckets, history.ready, history.serverSummaries},
            [&] { return synchronizeRange(history, calendar, vm->today()); });

        const QString name = u"tempi-persistent-history-" + history.historyScope;
        const TempiPlannedHistoryGrid grid{.key = u"tempi-persistent-history|" + tempiOverviewShownScope(*vm),
                                           .name = name,
                                           .viewModel = vm,
                                           .monthSummaries = summaries,
                                           .fiveMinuteBuckets = history.buckets,
                                           .monthAnchor = start,
                                           .timezone = vm->effectiveTimezone(),
                                           .selectedDay = start,
                                           .rangeComplete = history.ready,
                                           .onSelectDay = std::bind_front(&AdminTempiroVm::selectHistoryDay, vm)};
        const ProgressBar bar{.name = u"tempi-platform-history-refreshing"_s, .height = 2};
        return Column{.children = {Box{.height = bar.height, .child = when(history.loading, bar)}, grid}};
    }

    Memo<std::tuple<QString, DateRange, QDate, TempiBucketList, bool, Summaries>, Summaries> summaries_;
};

} // namespace

View TempiCompactCalendarFactsHost::build(Context context) const {
    const TempiCompactPeriodScope period = *TempiCompactPeriodScope::maybeOf(context);
    const DateRange active = subject.viewModel->activeRange();
    const DateRange calendar = tempiMonthHistoryDisplayRangeFor(active.start);

    TempiCompactPeriodHost host = subject.compactHost(std::bind_front(withFacts, *this, period, calendar));
    host.range = calendar;
    host.loads = period.summary && !period.denied && period.compactExpected &&
                 (calendar.start < active.start || calendar.end > active.end);
    return host;
}

std::shared_ptr<ViewState> TempiPersistentPlatformHistory::createState() {
    return std::make_shared<HistoryState>();
}

} // namespace tempi
