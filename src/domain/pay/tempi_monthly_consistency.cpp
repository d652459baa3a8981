// Recomputes a month from its days, so that a salary is never shown from figures that do not hold together.
#include "core/numbers.h"
#include "domain/pay/tempi_monthly_performance.h"
#include "domain/pay/tempi_rest_work.h"
#include "domain/pay/tempi_salary.h"

#include <cmath>

namespace tempi {

namespace {

using Day = TempiMonthlyPerformanceDay;
using Figure = std::optional<double>;

// Leaves room for rounding between stored notes and recomputed ones.
constexpr double kNoteTolerance = 0.0001;
// The backend may round amounts to the franc.
constexpr double kAmountTolerance = 1;

bool agree(Figure stored, Figure computed, double tolerance = kNoteTolerance) {
    // Two absent figures agree, but an absent one never agrees with a present one.
    return stored && computed ? std::abs(*stored - *computed) <= tolerance : stored == computed;
}

bool isMissing(const Day& day) {
    // A day is missing when it is neither a rest day nor planned, so nothing says what was
    // expected.
    return !day.isRestDay && !day.isPlanned();
}

Figure noteOf(const Day& day) {
    if (!day.isPlanned()) return std::nullopt;
    // Three quarters of the planned time gives three quarters of the full note, and there is no
    // cap above it. The division relies on isPlanned to vouch for the planned seconds.
    return kTempiFullNote * static_cast<double>(day.productiveSeconds) / static_cast<double>(*day.plannedSeconds);
}

bool isSound(const Day& day) {
    // The date is tested first because the weekday is read from it. A day that is not planned must
    // carry no note.
    return day.localDay && day.isSunday == (day.localDay->dayOfWeek() == Qt::Sunday) && day.productiveSeconds >= 0 &&
           day.plannedSeconds.value_or(0) >= 0 && agree(day.note, noteOf(day));
}

bool coverMonth(const QList<Day>& days, QDate month) {
    // Sorting lets the days come in any order, while a date that is absent, repeated or of another
    // month breaks the match.
    return std::ranges::all_of(days, isSound) &&
           std::ranges::equal(sorted(days, &Day::localDay), DateRange::monthOf(month).days(), {}, &Day::localDay);
}

// `figures` is a month or its progress.
template <class Figures>
bool followFromNote(const Figures& figures, Figure note, Figure thresholdNote, double salary) {
    if (!agree(figures.note, note)) return false;
    // From the stored note: at the threshold, the last digit decides between two quite different ratios.
    const Figure ratio = tempiMonthlyPaidRatio(figures.note, thresholdNote);
    // Without a salary a stored ratio may be left out, but one that is given must still be right.
    if (!agree(figures.paidRatio, ratio) && (salary > 0 || figures.paidRatio)) return false;
    // No ratio means that no amount may be stored either.
    if (!ratio) return !figures.salaryNoteFcfa && !figures.salarySavedFcfa;
    if (salary <= 0) return figures.salaryNoteFcfa.value_or(0) == 0 && figures.salarySavedFcfa.value_or(0) == 0;
    // The paid and saved parts split the salary: 200,000 at a ratio of 0.75 must give 150,000 and
    // 50,000, each within one franc.
    return agree(figures.salaryNoteFcfa, salary * *ratio, kAmountTolerance) &&
           agree(figures.salarySavedFcfa, salary * (1 - *ratio), kAmountTolerance);
}

bool isGradable(const TempiMonthlyPerformance& record) {
    // A month's sum can be turned into a note only when no day is missing and no rest-day time is
    // left over.
    return record.missingDays == 0 && record.unallocatedRestSeconds == 0 && record.scoreSum;
}

// The progress that the days give, without its salary figures.
TempiMonthProgress progressOn(const TempiMonthlyPerformance& record, const DateRange& month, QDate asOf, bool closed) {
    // Starting from 0 instead of absent lets the loop add through the optional.
    TempiMonthProgress progress{.asOfDate = asOf, .expectedSecondsToDate = 0};
    for (const Day& day : record.days) {
        if (!day.isPlanned()) continue;
        ++progress.plannedDays;
        // Later days have already counted as planned, but not as elapsed.
        if (day.localDay > asOf) continue;
        ++progress.elapsedPlannedDays;
        *progress.expectedSecondsToDate += *day.plannedSeconds;
    }

    // The first match wins, so a closed month stays closed even with missing days. Only the closed
    // and current branches set a base, and without one there is no note.
    if (closed) {
        progress.status = u"closed"_s;
        progress.effectiveBaseDays = record.baseDays;
    } else if (asOf < month.start) {
        progress.status = u"future"_s;
    } else if (record.missingDays > 0) {
        progress.status = u"planning_unknown"_s;
    } else if (progress.elapsedPlannedDays == 0) {
        progress.status = u"no_elapsed_plan"_s;
    } else {
        progress.status = u"current"_s;
        // The base shrinks with the share of planned days gone by: 30 base days with 10 of 20
        // planned days elapsed give 15. An elapsed day is also a planned one, so the divisor is
        // not 0 here.
        progress.effectiveBaseDays = 1.0 * record.baseDays * progress.elapsedPlannedDays / progress.plannedDays;
    }
    if (progress.effectiveBaseDays > 0 && isGradable(record))
        progress.note = *record.scoreSum / *progress.effectiveBaseDays;
    return progress;
}

} // namespace

bool TempiMonthlyPerformance::isConsistentFor(QDate month, double monthlySalaryFcfa) const {
    // The base and the list of days come first, as every later figure is computed from them.
    if (baseDays != tempiMonthlyBaseDays(month) || !coverMonth(days, month)) return false;
    if (missingDays != std::ranges::count_if(days, isMissing)) return false;

    const TempiRestWorkCredit rest = tempiRestWorkCredit(days);
    // An absent rest credit counts as 0, so it agrees when the days give none.
    if (restProductiveSeconds != rest.productiveSeconds || unallocatedRestSeconds != rest.unallocatedSeconds ||
        !agree(restCreditScore.value_or(0), rest.score))
        return false;

    // Days without a note add nothing to the sum.
    const double score = rest.score + sumOf(days, [](const Day& day) { return noteOf(day).value_or(0); });
    const bool complete = missingDays == 0 && unallocatedRestSeconds == 0;
    // An incomplete month may leave out its sum, but a sum that is given must be right. The
    // tolerance grows with the days, to 0.0031 for 31, because each rounded note may add its own
    // error.
    if ((scoreSum || complete) && !agree(scoreSum, score, kNoteTolerance * static_cast<double>(days.size())))
        return false;
    // An incomplete month must have no note at all, and hence no amounts.
    return followFromNote(*this, complete ? Figure(score / baseDays) : std::nullopt, thresholdNote, monthlySalaryFcfa);
}

bool tempiMonthProgressIsConsistent(const TempiMonthlyPerformance& record, QDate month, QDate asOf,
                                    double monthlySalaryFcfa) {
    const auto isImpossible = [&](const Day& day) {
        // Productive time after `asOf` cannot have happened yet, so it voids the progress.
        return !day.localDay || (day.localDay > asOf && day.productiveSeconds != 0);
    };
    if (!record.progress || record.progress->asOfDate != asOf || std::ranges::any_of(record.days, isImpossible))
        return false;

    // On its last day a month has the same figures whether it is called closed or current.
    const TempiMonthProgress& stored = *record.progress;
    const DateRange range = DateRange::monthOf(month);
    // After the month's end the progress must be closed and before it must not be; on the last day
    // the stored status decides.
    const auto computed = progressOn(record, range, asOf, asOf > range.end || (asOf == range.end && stored.isClosed()));

    // The base and the time to date are shown only beside a note.
    const bool basesAgree = !computed.note || (agree(stored.effectiveBaseDays, computed.effectiveBaseDays) &&
                                               stored.expectedSecondsToDate == computed.expectedSecondsToDate);
    // Status and day counts must match exactly; only notes, ratios, bases and amounts are given a
    // tolerance.
    return stored.status == computed.status && stored.plannedDays == computed.plannedDays &&
           stored.elapsedPlannedDays == computed.elapsedPlannedDays && basesAgree &&
           followFromNote(stored, computed.note, record.thresholdNote, monthlySalaryFcfa);
}

} // namespace tempi
