/*
 * Reads one agent's graded month from JSON and works out the work time expected of that agent. The
 * month's reader hands each day to the day reader, and a progress object to the progress reader,
 * so a FormatError thrown by either one abandons the whole record. The two later methods use the
 * parsed days, base days and progress to choose between the full month's objective and the one to
 * date.
 */
#include "domain/pay/tempi_monthly_performance.h"

#include "core/errors.h"

namespace tempi {

TempiMonthlyPerformanceDay TempiMonthlyPerformanceDay::fromMap(const Json& row) {
    // The flag must be a real boolean, because it decides whether the day counts as planned.
    // Defaulting it to false could turn a rest day into a normal one.
    if (!row["is_rest_day"].isBool()) throw FormatError(u"Missing or invalid rest-day status."_s);
    return {
        .localDay = row["local_day"].optDate(),
        .productiveSeconds = row["productive_seconds"].integer(),
        .expectedSource = row["expected_source"].text(u"unknown"_s),
        .note = row["note"].optReal(),
        .isSunday = row["is_sunday"].flag(),
        .plannedSeconds = row["planned_seconds"].optInteger(),
        .isRestDay = row["is_rest_day"].isTrue(),
    };
}

TempiMonthProgress TempiMonthProgress::fromMap(const Json& row) {
    const auto asOf = row["as_of_date"].optDate();
    const QString status = row["status"].text();
    // The date is dereferenced below, so it has to be present. An unlisted status is refused
    // because isClosed() would otherwise treat it as a month still open.
    if (!asOf || !isOneOf(status, {u"closed", u"current", u"future", u"planning_unknown", u"no_elapsed_plan"}))
        throw FormatError(u"Invalid monthly progress metadata."_s);
    return {
        .asOfDate = *asOf,
        .status = status,
        .plannedDays = row["planned_days"].integer(),
        .elapsedPlannedDays = row["elapsed_planned_days"].integer(),
        .effectiveBaseDays = row["effective_base_days"].optReal(),
        .note = row["note"].optReal(),
        .paidRatio = row["paid_ratio"].optReal(),
        .salaryNoteFcfa = row["salary_note_fcfa"].optReal(),
        .salarySavedFcfa = row["salary_saved_fcfa"].optReal(),
        .expectedSecondsToDate = row["expected_seconds_to_date"].optInteger(),
    };
}

TempiMonthlyPerformance TempiMonthlyPerformance::fromMap(const Json& row) {
    // A progress that is not an object, null included, leaves the field empty, while an object
    // with bad content throws.
    const Json& progress = row["progress"];
    return {
        .baseDays = row["base_days"].integer(),
        .scoreSum = row["score_sum"].optReal(),
        .note = row["note"].optReal(),
        .thresholdNote = row["threshold_note"].optReal(),
        .paidRatio = row["paid_ratio"].optReal(),
        .salaryNoteFcfa = row["salary_note_fcfa"].optReal(),
        .salarySavedFcfa = row["salary_saved_fcfa"].optReal(),
        .missingDays = row["missing_days"].integer(),
        .days = row["days"].rows(TempiMonthlyPerformanceDay::fromMap),
        .expectedWorkSeconds = row["expected_work_seconds"].optInteger(),
        .restProductiveSeconds = row["rest_productive_seconds"].integer(),
        .restCreditScore = row["rest_credit_score"].optReal(),
        .unallocatedRestSeconds = row["unallocated_rest_seconds"].integer(),
        .progress = progress.isObject() ? std::optional(TempiMonthProgress::fromMap(progress)) : std::nullopt,
    };
}

std::optional<qint64> TempiMonthlyPerformance::baseExpectedWorkSeconds() const {
    const auto likeTheFirst = [&](const TempiMonthlyPerformanceDay& day) {
        return day.isPlanned() && day.plannedSeconds == days.first().plannedSeconds;
    };
    // The emptiness test comes first because first() needs an element. The day count must equal
    // the calendar length of the first day's month.
    const bool wholeMonth =
        !days.isEmpty() && days.first().localDay && days.size() == days.first().localDay->daysInMonth();
    // When every day, Sundays included, has the same plan, the objective counts base days rather
    // than calendar days: 30 days of 28800 s with 26 base days give 748800 s, not 864000.
    // Otherwise the received figure stands.
    if (wholeMonth && std::ranges::all_of(days, likeTheFirst)) return *days.first().plannedSeconds * baseDays;
    return expectedWorkSeconds;
}

std::optional<qint64> TempiMonthlyPerformance::displayExpectedWorkSeconds() const {
    // An open month returns its figure to date even when that is absent; it does not fall back to
    // the whole month.
    return progress && !progress->isClosed() ? progress->expectedSecondsToDate : baseExpectedWorkSeconds();
}

} // namespace tempi
