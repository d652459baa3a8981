// Puts a month's summaries, shifts, buckets and certified totals together, day by day, and shows their calendar.
#pragma once

#include "features/history/tempi_seven_day_history_calendar.h"

namespace tempi {

/// It shows nothing when the certified read was refused.
struct TempiDailyHistoryGrid {
    QList<TempiDailySummary> monthSummaries;
    QList<TempiDailySummary> shiftObservations;
    /// May be null.
    TempiBucketList fiveMinuteBuckets;
    TempiHistoryMonth month;
    /// Whose days they are: another's are built at once, and the days of before are never shown for them.
    QString scope;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
