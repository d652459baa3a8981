// The periods that the dashboard offers, and the step from one period to the next. Days are calendar days.
#pragma once

#include "core/date_time.h"

#include <optional>

namespace tempi {

enum class TempiDatePreset {
    today,
    yesterday,
    dayBeforeYesterday,
    threeDaysAgo,
    thisWeek,
    lastWeek,
    thisMonth,
    lastMonth,
    monthBeforeLast,
    thisYear,
    lastYear,
    yearBeforeLast,
    last7days,
    last30days,
    last60days,
    last90days,
    last6months,
    last12months,
    last24months,
    all,
    custom,
};

QString tempiPresetName(TempiDatePreset preset);

/// `custom` has no range of its own and gives today.
DateRange tempiRangeForPreset(TempiDatePreset preset, QDate today);
/// The same day of the first of the last `months` months, that of `date` included.
QDate vmSubtractMonths(QDate date, int months);

struct TempiPeriod {
    TempiDatePreset preset = TempiDatePreset::today;
    DateRange range;
    /// Left by a step in days: it goes on moving by days even when it happens to cover one calendar month.
    bool steppedByDays = false;

    bool operator==(const TempiPeriod&) const = default;
};

/// The period so many steps later, which never passes today. None when there is nowhere to go.
std::optional<TempiPeriod> tempiShiftPeriod(const TempiPeriod& period, int direction, QDate today);

} // namespace tempi
