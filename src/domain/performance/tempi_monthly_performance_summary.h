// The totals of a month over its agents' rows. Only rows whose calculation is known count; the others are counted
// apart, so that a total never passes off a partial month as a whole one.
#pragma once

#include "domain/pay/tempi_performance_row.h"

namespace tempi {

class TempiMonthlyPerformanceSummary {
public:
    explicit TempiMonthlyPerformanceSummary(QList<TempiPerformanceRow> rows);

    const QList<TempiPerformanceRow>& rows() const { return rows_; }
    /// Picked once: each figure and each text of a summary row reads them.
    const QList<TempiPerformanceRow>& calculatedRows() const { return calculated_; }
    int unavailableCount() const { return static_cast<int>(rows_.size() - calculated_.size()); }

    qint64 productiveSeconds() const;
    // Each figure below is absent when no calculated row has it. The month's progress, when there is one, stands in
    // for the month's own note, paid ratio, salary by note and salary saved.
    std::optional<qint64> expectedSeconds() const;
    std::optional<double> monthlySalary() const; // positive salaries only
    std::optional<double> salaryNote() const;
    std::optional<double> salarySaved() const;
    std::optional<double> paidRatio() const; // average
    std::optional<double> note() const;      // average, out of 20
    std::optional<double> commonThreshold() const;

private:
    using Figure = std::function<std::optional<double>(const TempiPerformanceRow&)>;
    std::optional<double> sum(const Figure& figure) const;
    std::optional<double> average(const Figure& figure) const;

    QList<TempiPerformanceRow> rows_;
    QList<TempiPerformanceRow> calculated_;
};

} // namespace tempi
