// The days that the calendar of a month shows.
#pragma once

#include "core/date_time.h"

namespace tempi {

using TempiMonthHistoryRange = DateRange;

/// The month of `day` in whole weeks: from the Monday on or before its first day to the Sunday on or after its last.
inline TempiMonthHistoryRange tempiMonthHistoryDisplayRangeFor(QDate day) {
    return {startOfWeek(startOfMonth(day)), endOfWeek(endOfMonth(day))};
}

} // namespace tempi
