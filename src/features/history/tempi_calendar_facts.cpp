/*
 * Finds a calendar's certified days and provisional flag, preferring provided CalendarFacts over
 * the compact period.
 */
#include "features/history/tempi_calendar_facts.h"

namespace tempi {

TempiCalendarDays tempiCompactCalendarDays(const Context& context) {
    // Facts with null days still win: the result is then null, without a fallback.
    if (const auto facts = context.find<CalendarFacts>()) return facts->days;
    const auto period = TempiCompactPeriodScope::maybeOf(context);
    // The pointer aims at the days but shares ownership of the whole summary, which keeps them
    // alive.
    return period && period->summary ? TempiCalendarDays(period->summary, &period->summary->days) : nullptr;
}

bool tempiCompactCalendarIsProvisional(const Context& context) {
    if (const auto facts = context.find<CalendarFacts>()) return facts->provisional;
    const auto period = TempiCompactPeriodScope::maybeOf(context);
    return period && period->provisional;
}

} // namespace tempi
