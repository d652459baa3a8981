#include "features/history/tempi_daily_history_grid.h"

#include "core/workers.h"
#include "features/history/tempi_calendar_facts.h"
#include "ui/view/state.h"

#include <QScopeGuard>

namespace tempi {
namespace {

using BucketsByDay = QMap<QDate, TempiDailyHistoryBucket>;

/// What the recorded days are built from.
struct Recorded {
    TempiBucketList fiveMinuteBuckets;
    QList<TempiDailySummary> monthSummaries;
    QList<TempiDailySummary> shiftObservations;
    QString timezone;
    QString scope;

    static Recorded of(const TempiDailyHistoryGrid& grid) {
        return {grid.fiveMinuteBuckets, grid.monthSummaries, grid.shiftObservations, grid.month.timezone, grid.scope};
    }
    bool operator==(const Recorded&) const = default;
};

BucketsByDay recordedDays(const Recorded& recorded, TempiDailyHistoryBuilder& builder) {
    BucketsByDay days;
    for (const TempiDailyHistoryBucket& bucket :
         builder.build({.summaries = recorded.monthSummaries,
                        .timezone = recorded.timezone,
                        .fiveMinuteBuckets = recorded.fiveMinuteBuckets ? *recorded.fiveMinuteBuckets
                                                                        : QList<TempiFiveMinuteBucket>(),
                        .shiftObservations = recorded.shiftObservations})) {
        days.insert(bucket.day(), bucket);
    }
    return days;
}

void certify(BucketsByDay& days, const QMap<QDate, TempiCompactTotals>& certified, const QString& timezone) {
    for (const auto& [day, totals] : certified.asKeyValueRange()) {
        TempiDailyHistoryBucket bucket = days.value(day, TempiDailyHistoryBucket(day));
        bucket.useCertifiedActivity(totals, timezone);
        days.insert(day, bucket);
    }
}

class DailyHistoryGridState : public StateOf<TempiDailyHistoryGrid> {
    View build(Context context) override {
        if (const auto period = TempiCompactPeriodScope::maybeOf(context); period && period->denied) return {};
        // A hidden calendar keeps what it showed, and a build that lands meanwhile shows once it is shown again.
        if (!context.isActive() && shown_) return *shown_;
        const TempiDailyHistoryGrid& grid = inputs();
        record(Recorded::of(grid));
        BucketsByDay days = days_;
        if (const auto certified = tempiCompactCalendarDays(context)) certify(days, *certified, grid.month.timezone);
        return *(shown_ = TempiSevenDayHistoryCalendar{days, grid.month});
    }

    /// The first days of a scope are built at once, so that the calendar never opens without them nor shows another's
    /// meanwhile. A team's month takes longer than a frame to build again as its buckets arrive, so later builds run in
    /// the thread pool, one at a time: the days shown stay those last built until the newest sources have theirs.
    void record(const Recorded& recorded) {
        if (wanted_ == recorded) return;
        wanted_ = recorded;
        if (!built_ || built_->scope != recorded.scope) {
            days_ = recordedDays(recorded, *builder_);
            built_ = recorded;
        } else if (!building_) {
            buildInBackground();
        }
    }

    Future<void> buildInBackground() {
        building_ = true;
        const auto done = qScopeGuard([this] { building_ = false; });
        while (mounted() && wanted_ != built_) {
            const Recorded recorded = *wanted_;
            BucketsByDay days =
                co_await inBackground([recorded, builder = builder_] { return recordedDays(recorded, *builder); });
            if (!mounted()) co_return;
            days_ = std::move(days);
            built_ = recorded;
            rebuild();
        }
    }

    std::optional<View> shown_;
    std::optional<Recorded> wanted_;
    std::optional<Recorded> built_;
    BucketsByDay days_;
    bool building_ = false;
    /// Builds again only the days that changed; used by one build at a time.
    std::shared_ptr<TempiDailyHistoryBuilder> builder_ = std::make_shared<TempiDailyHistoryBuilder>();
};

} // namespace

std::shared_ptr<ViewState> TempiDailyHistoryGrid::createState() {
    return std::make_shared<DailyHistoryGridState>();
}

} // namespace tempi
