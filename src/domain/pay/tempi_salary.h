// How a note out of 20 becomes a share of the monthly salary.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

inline constexpr double kTempiFullNote = 20;

/// The largest monthly salary that the backend keeps. Up to it, a salary's hundredths, the sum of a large team's
/// salaries and the figures drawn from them are exact in a double.
inline constexpr double kTempiLargestSalaryFcfa = 999'999'999;

/// A salary as stored: a finite number from 0 to the largest; none for anything else, which no figure may use.
std::optional<double> tempiStoredSalary(const Json& value);

// The initial values are also what a row without the key gives.
struct TempiSalaryPolicy {
    QString workspaceId;
    double normalThresholdNote = 18;
    bool canEdit = false;
    double traineeSalaryCeilingFcfa = 100'000;
    double overtimeMaxPercent = 20;
    bool overtimeSalesCapEnabled = true;

    static TempiSalaryPolicy fromMap(const Json& row);
    bool operator==(const TempiSalaryPolicy&) const = default;
};

struct TempiSalaryThresholdInput {
    std::optional<double> monthlySalaryFcfa;
    double traineeSalaryCeilingFcfa = 0;
    double normalThresholdNote = 0;
};

// The note from which the whole salary is paid: one point lower for a trainee. Nothing for unusable figures.
std::optional<double> tempiMonthlySalaryThreshold(const TempiSalaryThresholdInput& input);

// 1 from the threshold on, the note's share of 20 below it. Nothing for unusable figures.
std::optional<double> tempiMonthlyPaidRatio(std::optional<double> note, std::optional<double> thresholdNote);

// The days of the month that are not Sundays.
int tempiMonthlyBaseDays(QDate month);

} // namespace tempi
