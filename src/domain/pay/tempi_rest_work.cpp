/*
 * Converts time worked on rest days into a score, measured against the mean planned time of normal
 * days in the same week, or else in the month.
 */
#include "domain/pay/tempi_rest_work.h"

#include "domain/pay/tempi_salary.h"

namespace tempi {

namespace {

std::optional<double> meanPlannedSeconds(const QList<TempiMonthlyPerformanceDay>& days, const DateRange& range) {
    double total = 0;
    int count = 0;
    for (const TempiMonthlyPerformanceDay& day : days) {
        // isPlanned() guarantees the planned time read below, but the date is dereferenced
        // unchecked, so callers must supply one.
        if (!day.isPlanned() || !range.contains(*day.localDay)) continue;
        total += static_cast<double>(*day.plannedSeconds);
        ++count;
    }
    return count > 0 ? std::optional(total / count) : std::nullopt;
}

} // namespace

TempiRestWorkCredit tempiRestWorkCredit(const QList<TempiMonthlyPerformanceDay>& days) {
    TempiRestWorkCredit credit;
    for (const TempiMonthlyPerformanceDay& day : days) {
        if (!day.isRestDay) continue;
        credit.productiveSeconds += day.productiveSeconds;
        // Sharing in proportion and grading each share comes to grading the whole against the mean day.
        auto reference = meanPlannedSeconds(days, DateRange::weekOf(*day.localDay));
        if (!reference) reference = meanPlannedSeconds(days, DateRange::monthOf(*day.localDay));
        // With a mean of 28800 s, 14400 s of rest work adds half a full note. Without a reference
        // the time is kept as unallocated, which also avoids dividing by nothing.
        if (reference)
            credit.score += kTempiFullNote * static_cast<double>(day.productiveSeconds) / *reference;
        else
            credit.unallocatedSeconds += day.productiveSeconds;
    }
    return credit;
}

} // namespace tempi
