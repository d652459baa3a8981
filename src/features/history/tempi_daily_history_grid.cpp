#include "features/history/tempi_daily_history_grid.h"

#include "core/memo.h"
#include "features/history/tempi_calendar_facts.h"
#include "ui/view/state.h"

namespace tempi {
namespace {

using BucketsByDay = QMap<QDate, TempiDailyHistoryBucket>;

BucketsByDay recordedDays(const TempiDailyHistoryGrid& grid, TempiDailyHistoryBuilder& builder) {
    BucketsByDay days;
    for (const TempiDailyHistoryBucket& bucket : builder.build(
             {.summaries = grid.monthSummaries,
              .timezone = grid.month.timezone,
              .fiveMinuteBuckets = grid.fiveMinuteBuckets ? *grid.fiveMinuteBuckets : QList<TempiFiveMinuteBucket>(),
              .shiftObservations = grid.shiftObservations})) {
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
        const TempiDailyHistoryGrid& grid = inputs();
        BucketsByDay days =
            recorded_.get({grid.fiveMinuteBuckets, grid.monthSummaries, grid.shiftObservations, grid.month.timezone},
                          [&] { return recordedDays(grid, builder_); });
        if (const auto certified = tempiCompactCalendarDays(context)) certify(days, *certified, grid.month.timezone);
        return TempiSevenDayHistoryCalendar{days, grid.month};
    }

    Memo<std::tuple<TempiBucketList, QList<TempiDailySummary>, QList<TempiDailySummary>, QString>, BucketsByDay>
        recorded_;
    /// Builds again only the days that changed.
    TempiDailyHistoryBuilder builder_;
};

} // namespace

std::shared_ptr<ViewState> TempiDailyHistoryGrid::createState() {
    return std::make_shared<DailyHistoryGridState>();
}

} // namespace tempi
