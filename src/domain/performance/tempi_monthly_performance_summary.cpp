/*
 * Adds up or averages figures over the rows of a month. The constructor picks the calculated rows
 * once, and each public figure then hands a small row-to-value function to sum or average, which
 * walk those rows only. Both skip missing and non-finite values, so one bad row cannot spoil a
 * figure. The exception is productiveSeconds, which adds an integer field directly.
 */
#include "domain/performance/tempi_monthly_performance_summary.h"

#include "core/numbers.h"

#include <algorithm>
#include <cmath>

namespace tempi {

namespace {

using CurrentFigure = std::optional<double> TempiMonthProgress::*;
using OwnFigure = std::optional<double> TempiMonthlyPerformance::*;

// The month's progress when it has one, else the month itself.
std::function<std::optional<double>(const TempiPerformanceRow&)> current(CurrentFigure ofProgress, OwnFigure ofMonth) {
    // The choice is made for the whole month, not field by field: when progress exists but lacks
    // the figure, the result is none and the month's own value is not consulted. The member
    // pointers are captured by copy because the returned function outlives this call.
    return [=](const TempiPerformanceRow& row) -> std::optional<double> {
        if (!row.monthlyPerformance) return std::nullopt;
        const TempiMonthlyPerformance& month = *row.monthlyPerformance;
        return month.progress ? (*month.progress).*ofProgress : month.*ofMonth;
    };
}

} // namespace

TempiMonthlyPerformanceSummary::TempiMonthlyPerformanceSummary(QList<TempiPerformanceRow> rows)
    : rows_(std::move(rows)) {
    // A closed month has every row calculated, and then they are the rows themselves, shared rather than copied.
    const auto known = [](const TempiPerformanceRow& row) { return row.hasKnownCalculation(); };
    if (std::ranges::all_of(rows_, known)) {
        calculated_ = rows_;
        return;
    }
    // Rows keep their order, and those left out make up unavailableCount.
    for (const TempiPerformanceRow& row : rows_)
        if (known(row)) calculated_.append(row);
}

qint64 TempiMonthlyPerformanceSummary::productiveSeconds() const {
    return sumOf(calculatedRows(), &TempiPerformanceRow::productiveSeconds);
}

// Seconds pass through double so that they can share sum, then are rounded back. Whole seconds
// stay exact in a double up to 2^53, far above a month's total.
std::optional<qint64> TempiMonthlyPerformanceSummary::expectedSeconds() const {
    const auto total = sum([](const TempiPerformanceRow& row) -> std::optional<double> {
        const auto seconds =
            row.monthlyPerformance ? row.monthlyPerformance->displayExpectedWorkSeconds() : std::nullopt;
        return seconds ? std::optional(static_cast<double>(*seconds)) : std::nullopt;
    });
    return total ? std::optional(roundToInt64(*total)) : std::nullopt;
}

// A salary of zero or less counts as absent: 150000, 0 and 200000 give 350000, while zeros alone
// give none rather than 0.
std::optional<double> TempiMonthlyPerformanceSummary::monthlySalary() const {
    return sum([](const TempiPerformanceRow& row) {
        return row.monthlySalaryFcfa > 0 ? std::optional(row.monthlySalaryFcfa) : std::nullopt;
    });
}

std::optional<double> TempiMonthlyPerformanceSummary::salaryNote() const {
    return sum(current(&TempiMonthProgress::salaryNoteFcfa, &TempiMonthlyPerformance::salaryNoteFcfa));
}

std::optional<double> TempiMonthlyPerformanceSummary::salarySaved() const {
    return sum(current(&TempiMonthProgress::salarySavedFcfa, &TempiMonthlyPerformance::salarySavedFcfa));
}

std::optional<double> TempiMonthlyPerformanceSummary::paidRatio() const {
    return average(current(&TempiMonthProgress::paidRatio, &TempiMonthlyPerformance::paidRatio));
}

std::optional<double> TempiMonthlyPerformanceSummary::note() const {
    return average(current(&TempiMonthProgress::note, &TempiMonthlyPerformance::note));
}

// Reads the month's threshold even when there is progress. It is a plain average, so differing
// thresholds blend: 12 and 14 give 13.
std::optional<double> TempiMonthlyPerformanceSummary::commonThreshold() const {
    return average([](const TempiPerformanceRow& row) {
        return row.monthlyPerformance ? row.monthlyPerformance->thresholdNote : std::nullopt;
    });
}

// total stays none until a first usable value arrives, which keeps "no data" apart from a true sum
// of 0. The last test catches finite values whose sum overflows to infinity.
std::optional<double> TempiMonthlyPerformanceSummary::sum(const Figure& figure) const {
    std::optional<double> total;
    for (const TempiPerformanceRow& row : calculatedRows())
        if (const auto value = figure(row); value && std::isfinite(*value)) total = total.value_or(0) + *value;
    return total && std::isfinite(*total) ? total : std::nullopt;
}

std::optional<double> TempiMonthlyPerformanceSummary::average(const Figure& figure) const {
    QList<double> values;
    for (const TempiPerformanceRow& row : calculatedRows())
        if (const auto value = figure(row); value && std::isfinite(*value)) values.append(*value);
    if (values.isEmpty()) return std::nullopt;
    const auto count = static_cast<double>(values.size());
    // Each value is divided before it is added, so large values cannot overflow on the way. Only
    // rows with a usable value count: 10, 14 and a missing one give 5 + 7 = 12, not 8.
    return sumOf(values, [count](double value) { return value / count; });
}

} // namespace tempi
