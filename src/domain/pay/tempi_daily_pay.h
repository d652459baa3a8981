// What one day of a member's history is estimated to earn, and what its sanctions cost.
#pragma once

#include <QHash>

#include "domain/activity/tempi_expected_work.h"
#include "domain/pay/tempi_history_performance.h"
#include "domain/pay/tempi_sanctions.h"

namespace tempi {

struct TempiDailySalary {
    double dailySalaryFcfa = 0; // overtime included
    double overtimeFcfa = 0;

    bool operator==(const TempiDailySalary&) const = default;
};

struct TempiDailySalaryInput {
    QDate day;
    QString userUid;
    QList<TempiExpectedWorkDay> expectedWorkDays;
    TempiHistoryPerformance performance;
    std::optional<double> monthlySalaryFcfa;
    std::optional<double> salaryThresholdNote;
    double overtimePercent = 0;
};

// Nothing unless the salary and the day's expected work are known beyond doubt.
std::optional<TempiDailySalary> tempiDailySalaryForHistoryDay(const TempiDailySalaryInput& input);

struct TempiHistorySanctionTotals {
    double attendanceFcfa = 0; // lateness and absence
    double earlyDepartureFcfa = 0;
    double fraudFcfa = 0;

    bool operator==(const TempiHistorySanctionTotals&) const = default;
};

// Of these agents, or of everybody when no set is given. Cancelled sanctions do not count.
TempiHistorySanctionTotals tempiHistorySanctionsForDay(const QList<TempiAttendanceSanction>& sanctions, QDate day,
                                                       const std::optional<QSet<QString>>& agentProfileIds);
/// The same for every day that has any, in one pass: a team's month holds many sanctions, and a calendar many days.
QHash<QDate, TempiHistorySanctionTotals>
tempiHistorySanctionsByDay(const QList<TempiAttendanceSanction>& sanctions,
                           const std::optional<QSet<QString>>& agentProfileIds);

} // namespace tempi
