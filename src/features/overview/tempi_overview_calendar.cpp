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

#include <QScopeGuard>

namespace tempi {
namespace {

using Summaries = QList<TempiDailySummary>;

/// Fewer buckets than this, a few days of a team's, are summed within the build.
constexpr qsizetype kBucketsSummedAtOnce = 1'000;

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

/// What the month cache takes in: the calendar's buckets, and whether their read is complete.
struct CacheSources {
    QString scope;
    DateRange calendar;
    TempiBucketList buckets;
    bool ready = false;

    bool samePeriod(const CacheSources& other) const { return scope == other.scope && calendar == other.calendar; }
    bool operator==(const CacheSources&) const = default;
};

/// The summaries that the month cache gave back for its sources.
struct Taken {
    CacheSources sources;
    Summaries summaries;
};

/// The summaries of the buckets that the month cache has not just taken in: until the calendar's read is complete it
/// takes every member day of the buckets, and then those of the calendar's days alone. Deriving the rest again from a
/// team's buckets at each of their changes took a few milliseconds of a frame.
Summaries freshBeyondCache(const CacheSources& sources) {
    if (!sources.ready) return {};
    QList<TempiFiveMinuteBucket> beyond;
    for (const TempiFiveMinuteBucket& bucket : *sources.buckets)
        if (!sources.calendar.contains(bucket.day())) beyond.append(bucket);
    return TempiMonthHistorySummaryCodec::fromBuckets(beyond);
}

Summaries withObservations(const Taken& taken, const Summaries& observations, QDate today) {
    Summaries summaries = taken.summaries;
    if (!observations.isEmpty()) {
        summaries = tempiMergeStableHistorySummaries(
            {.observations = observations, .fresh = freshBeyondCache(taken.sources), .stable = summaries});
    }
    summaries.removeIf([&](const TempiDailySummary& summary) { return summary.day > today; });
    return summaries;
}

/// The first summaries of a scope and of a calendar are taken at once, so that the calendar never opens without them
/// nor shows another's meanwhile, and so are those of a few buckets. Summing a team's month of buckets takes a
/// millisecond or two, so those sums run in the thread pool, one at a time: the calendar shows the buckets and
/// summaries last taken, together, until the newest buckets have theirs, a few milliseconds later.
class HistoryState : public StateOf<TempiPersistentPlatformHistory> {
    View build(Context) override {
        const TempiPersistentPlatformHistory& history = inputs();
        const auto vm = history.viewModel;
        const QDate start = vm->activeRange().start;
        const DateRange calendar = tempiMonthHistoryDisplayRangeFor(start);
        want({history.historyScope, calendar, history.buckets, history.ready});
        // While a sum is out, the bar shows as it did with the figures shown.
        if (taken_->sources == wanted_) loading_ = history.loading;
        const Taken& taken = *taken_;
        const Summaries& summaries = summaries_.get({takes_, vm->today(), history.serverSummaries}, [&] {
            return withObservations(taken, history.serverSummaries, vm->today());
        });

        const QString name = u"tempi-persistent-history-" + history.historyScope;
        const TempiPlannedHistoryGrid grid{.key = u"tempi-persistent-history|" + tempiOverviewShownScope(*vm),
                                           .name = name,
                                           .viewModel = vm,
                                           .monthSummaries = summaries,
                                           .fiveMinuteBuckets = taken.sources.buckets,
                                           .monthAnchor = start,
                                           .timezone = vm->effectiveTimezone(),
                                           .selectedDay = start,
                                           .rangeComplete = taken.sources.ready,
                                           .onSelectDay = std::bind_front(&AdminTempiroVm::selectHistoryDay, vm)};
        const ProgressBar bar{.name = u"tempi-platform-history-refreshing"_s, .height = 2};
        return Column{.children = {Box{.height = bar.height, .child = when(loading_, bar)}, grid}};
    }

    void want(const CacheSources& wanted) {
        if (wanted_ == wanted && taken_) return;
        wanted_ = wanted;
        if (!taken_ || !taken_->sources.samePeriod(wanted) || wanted.buckets->size() < kBucketsSummedAtOnce)
            takeNow();
        else if (!summing_)
            sumInBackground();
    }

    void takeNow() {
        taken_ = Taken{wanted_, TempiMonthHistoryCache::synchronizeRange(wanted_.scope, *wanted_.buckets,
                                                                         wanted_.calendar, wanted_.ready)};
        ++takes_;
    }

    Future<void> sumInBackground() {
        summing_ = true;
        const auto done = qScopeGuard([this] { summing_ = false; });
        while (mounted() && taken_->sources != wanted_) {
            const CacheSources sources = wanted_;
            const std::optional<Summaries> summaries = co_await TempiMonthHistoryCache::synchronizeRangeInBackground(
                sources.scope, sources.buckets, sources.calendar, sources.ready);
            if (!mounted()) co_return;
            if (summaries && taken_->sources.samePeriod(sources)) {
                taken_ = Taken{sources, *summaries};
                ++takes_;
            } else if (!summaries && taken_->sources != wanted_) {
                // The memory was forgotten, or another synchronisation of the scope came first.
                takeNow();
            } else {
                continue;
            }
            rebuild();
        }
    }

    CacheSources wanted_;
    std::optional<Taken> taken_;
    /// Counts what was taken, so that the summaries shown are matched by it rather than compared.
    int takes_ = 0;
    bool summing_ = false;
    bool loading_ = false;
    Memo<std::tuple<int, QDate, Summaries>, Summaries> summaries_;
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
