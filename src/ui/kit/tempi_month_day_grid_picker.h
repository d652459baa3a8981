// Six weeks around a month, to pick days from.
#pragma once

#include "core/date_time.h"
#include "ui/view/view.h"

namespace tempi {

/// A day's region is named "tempi-day-" and its date key.
struct TempiMonthDayGridPicker {
    QString key;
    /// Its first day.
    QDate visibleMonth;
    DateRange range;
    /// The days that can be picked.
    DateRange bounds;
    Callback<QDate> onMonthChanged;
    Callback<QDate> onDayTap;

    View build(Context context) const;
};

} // namespace tempi
