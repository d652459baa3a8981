// A month of day cards in whole weeks, Monday to Sunday. It scrolls sideways rather than squeeze them.
#pragma once

#include "domain/activity/tempi_daily_history_bucket.h"
#include "domain/pay/tempi_daily_pay.h"
#include "ui/view/view.h"

namespace tempi {

/// All that a calendar needs besides the days' figures.
struct TempiHistoryMonth {
    /// Any day of the month.
    QDate monthAnchor;
    QString timezone;
    std::optional<QDate> selectedDay;
    QList<TempiAttendanceSanction> sanctions;
    /// Whose sanctions count; none for everybody's.
    std::optional<QSet<QString>> agentProfileIds;

    std::function<TempiHistoryPerformance(const TempiDailyHistoryBucket&)> performanceOf;
    std::function<std::optional<TempiDailySalary>(const TempiDailyHistoryBucket&, const TempiHistoryPerformance&)>
        salaryOf;
    Callback<QDate> onSelectDay;
};

/// Each build builds again only the day cards that show something new.
struct TempiSevenDayHistoryCalendar {
    QMap<QDate, TempiDailyHistoryBucket> buckets;
    TempiHistoryMonth month;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
