// The certified totals of each day, which a calendar shows until its buckets have arrived.
#pragma once

#include "features/compact_period/tempi_compact_period_scope.h"

namespace tempi {

using TempiCalendarDays = std::shared_ptr<const QMap<QDate, TempiCompactTotals>>;

/// Provided above a calendar, it takes the place of the compact period's own days.
struct CalendarFacts {
    TempiCalendarDays days;
    bool provisional = false;

    bool operator==(const CalendarFacts&) const = default;
};

/// Null when there are none.
TempiCalendarDays tempiCompactCalendarDays(const Context& context);
bool tempiCompactCalendarIsProvisional(const Context& context);

} // namespace tempi
