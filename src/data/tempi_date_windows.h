// Cuts a range of days into the windows in which it is read.
#pragma once

#include <algorithm>

#include "core/date_time.h"

namespace tempi {

/// Windows of `days` days each; the last may be shorter.
inline QList<DateRange> tempiDateWindows(DateRange range, int days) {
    QList<DateRange> windows;
    for (QDate start = range.start; start <= range.end; start = start.addDays(days)) {
        windows.append({start, std::min(start.addDays(days - 1), range.end)});
    }
    return windows;
}

} // namespace tempi
