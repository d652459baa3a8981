/*
 * Holds the salary rules: which stored amounts are accepted, which note earns full pay, what share
 * a lower note earns, and how many base days a month has. Invalid input gives none rather than a
 * guessed figure.
 */
#include "domain/pay/tempi_salary.h"

#include <cmath>

namespace tempi {

namespace {

bool isPositive(std::optional<double> value) {
    // An empty optional fails the comparison, so it is never dereferenced.
    return value > 0 && std::isfinite(*value);
}

} // namespace

std::optional<double> tempiStoredSalary(const Json& value) {
    const auto salary = value.optReal();
    // A salary of 0 is kept; a negative or too large one becomes none.
    return salary >= 0 && salary <= kTempiLargestSalaryFcfa ? salary : std::nullopt;
}

TempiSalaryPolicy TempiSalaryPolicy::fromMap(const Json& row) {
    const TempiSalaryPolicy usual;
    return {
        .workspaceId = row["workspace_id"].text(),
        .normalThresholdNote =
            row.firstOf({"normal_threshold_note", "salary_threshold_note"}).real(usual.normalThresholdNote),
        .canEdit = row["can_edit"].flag(),
        .traineeSalaryCeilingFcfa = row["trainee_salary_ceiling_fcfa"].real(usual.traineeSalaryCeilingFcfa),
        .overtimeMaxPercent = row["overtime_max_percent"].real(usual.overtimeMaxPercent),
        .overtimeSalesCapEnabled = row["overtime_sales_cap_enabled"].flag(usual.overtimeSalesCapEnabled),
    };
}

std::optional<double> tempiMonthlySalaryThreshold(const TempiSalaryThresholdInput& input) {
    const auto& [salary, ceiling, threshold] = input;
    // Requiring more than 1 keeps the lowered threshold above 0.
    if (!isPositive(salary) || !isPositive(ceiling) || !(threshold > 1 && threshold <= kTempiFullNote))
        return std::nullopt;
    // A salary exactly at the ceiling gets the lower threshold, so 12 becomes 11.
    return salary <= ceiling ? threshold - 1 : threshold;
}

std::optional<double> tempiMonthlyPaidRatio(std::optional<double> note, std::optional<double> thresholdNote) {
    if (!(note >= 0 && std::isfinite(*note) && thresholdNote >= 0 && thresholdNote <= kTempiFullNote))
        return std::nullopt;
    // Pay jumps at the threshold: a note equal to it earns everything, while one just below earns
    // only its share of the full note.
    return note < thresholdNote ? *note / kTempiFullNote : 1;
}

int tempiMonthlyBaseDays(QDate month) {
    const auto isBaseDay = [](QDate day) { return day.dayOfWeek() != Qt::Sunday; };
    // A 30-day month that starts on a Monday has 4 Sundays, hence 26 base days.
    return static_cast<int>(std::ranges::count_if(DateRange::monthOf(month).days(), isBaseDay));
}

} // namespace tempi
