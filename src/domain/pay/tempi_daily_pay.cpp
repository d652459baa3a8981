/*
 * Estimates what a member's day earns and adds up its sanctions by kind. The estimate needs one
 * undisputed expected-work row, takes the paid share from tempiMonthlyPaidRatio and adds overtime
 * on top. Both sanction functions go through `add`, so a day alone and the same day within a month
 * are counted by the same rules.
 */
#include "domain/pay/tempi_daily_pay.h"

#include "core/numbers.h"
#include "domain/pay/tempi_salary.h"

#include <cmath>

namespace tempi {

namespace {

// Nothing when the rows of that member and day disagree.
std::optional<TempiExpectedWorkDay> expectedWorkOf(const TempiDailySalaryInput& input) {
    std::optional<TempiExpectedWorkDay> found;
    for (const TempiExpectedWorkDay& day : input.expectedWorkDays) {
        if (day.localDay != input.day || day.userUid != input.userUid) continue;
        // Identical repeats are accepted; a single differing row voids the day.
        if (found && *found != day) return std::nullopt;
        found = day;
    }
    return found;
}

} // namespace

std::optional<TempiDailySalary> tempiDailySalaryForHistoryDay(const TempiDailySalaryInput& input) {
    const double salary = input.monthlySalaryFcfa.value_or(0);
    // An absent salary has become 0 and is refused here. The isfinite test also catches NaN, which
    // passes the comparison with 0.
    if (isBlank(input.userUid) || salary <= 0 || !std::isfinite(salary)) return std::nullopt;
    const auto expected = expectedWorkOf(input);
    if (!expected || isBlank(expected->workspaceId)) return std::nullopt;

    // The salary is spread over calendar days: 300,000 in a 30-day month gives 10,000 a day.
    const double base = salary / input.day.daysInMonth();
    // A rest day earns the full base whatever the performance, so this comes before the paid
    // ratio.
    if (expected->isRestDay()) return TempiDailySalary{.dailySalaryFcfa = base};

    // A fifth of a percentage is a note out of 20, so 80 % becomes 16. The input's own threshold
    // counts only when the planning has none.
    const auto threshold = expected->greenThresholdPct ? *expected->greenThresholdPct / 5 : input.salaryThresholdNote;
    const auto paidRatio = tempiMonthlyPaidRatio(input.performance.scoreOutOf20(), threshold);
    if (expected->expectedWorkSeconds.value_or(0) < 1 || !paidRatio) return std::nullopt;

    // Work beyond 100 % counts up to the ceiling: 120 % with a ceiling of 15 pays 15 % of the
    // base, and 90 % pays no overtime.
    const double overtimePct =
        clamp(*input.performance.effectivenessPct - 100, 0, clamp(input.overtimePercent, 0, 100));
    const double overtime = base * overtimePct / 100;
    return TempiDailySalary{.dailySalaryFcfa = base * *paidRatio + overtime, .overtimeFcfa = overtime};
}

namespace {

void add(TempiHistorySanctionTotals& totals, const TempiAttendanceSanction& sanction,
         const std::optional<QSet<QString>>& agentProfileIds) {
    if (sanction.isCancelled) return;
    // An empty set lets nobody through, unlike an absent one, which lets everybody through.
    if (agentProfileIds && !agentProfileIds->contains(sanction.agentProfileId)) return;
    if (isOneOf(sanction.type, {u"lateness", u"unauthorized_absence"})) totals.attendanceFcfa += sanction.amountFcfa;
    if (sanction.type == u"early_departure") totals.earlyDepartureFcfa += sanction.amountFcfa;
    if (sanction.type == u"fraud") totals.fraudFcfa += sanction.amountFcfa;
}

} // namespace

TempiHistorySanctionTotals tempiHistorySanctionsForDay(const QList<TempiAttendanceSanction>& sanctions, QDate day,
                                                       const std::optional<QSet<QString>>& agentProfileIds) {
    TempiHistorySanctionTotals totals;
    // A sanction without a date never equals `day`, so it is left out here as in the function
    // below.
    for (const TempiAttendanceSanction& sanction : sanctions)
        if (sanction.date == day) add(totals, sanction, agentProfileIds);
    return totals;
}

QHash<QDate, TempiHistorySanctionTotals>
tempiHistorySanctionsByDay(const QList<TempiAttendanceSanction>& sanctions,
                           const std::optional<QSet<QString>>& agentProfileIds) {
    QHash<QDate, TempiHistorySanctionTotals> byDay;
    // The entry is made before `add` filters, so a day with only cancelled sanctions still
    // appears, with zero totals.
    for (const TempiAttendanceSanction& sanction : sanctions)
        if (sanction.date) add(byDay[*sanction.date], sanction, agentProfileIds);
    return byDay;
}

} // namespace tempi
