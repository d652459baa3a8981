// The period that is being chosen in the calendar, before it is applied.
#pragma once

#include "core/date_time.h"

namespace tempi {

struct TempiPeriodDraft {
    /// It may start outside the bounds, and is then applied as it is.
    DateRange range;
    DateRange bounds;
    /// Its first day.
    QDate visibleMonth = startOfMonth(range.start);
    /// Which end the next picked day sets.
    bool editingStart = true;

    /// Takes a whole range, cut to the bounds.
    void setRange(DateRange chosen);
    /// Moves the edited end, and the other one with it rather than let them cross.
    void setEditedDate(QDate day);
};

} // namespace tempi
