// Sets productive time against the planning, and picks the agent whose pay a member's history shows.
#pragma once

#include "domain/activity/tempi_daily_history_bucket.h"
#include "domain/activity/tempi_expected_work.h"
#include "domain/pay/tempi_history_performance.h"
#include "domain/pay/tempi_salary.h"
#include "domain/people/tempi_agent_profile.h"
#include "domain/schedule/tempi_schedule_matrix.h"

#include <QSet>

namespace tempi {

/// What a day is graded against. Nothing unless the planning speaks of exactly the targets, with one voice; without
/// targets, everybody who is planned counts.
struct TempiHistoryDayPlanning {
    std::optional<qint64> expectedSeconds;
    std::optional<double> greenThresholdPct;

    bool operator==(const TempiHistoryDayPlanning&) const = default;
};

std::optional<TempiHistoryDayPlanning> tempiHistoryDayPlanning(QDate day, const QStringList& targetUserUids,
                                                               const QList<TempiExpectedWorkDay>& expectedWorkDays);
/// The same, for a month's days, each of which would otherwise make a set of the targets anew.
std::optional<TempiHistoryDayPlanning> tempiHistoryDayPlanning(QDate day, const QSet<QString>& targetUserUids,
                                                               const QList<TempiExpectedWorkDay>& expectedWorkDays);

/// Ungraded for a day that is pending or to come, or without planning.
TempiHistoryPerformance tempiHistoryDayPerformance(const TempiDailyHistoryBucket& bucket,
                                                   const std::optional<TempiHistoryDayPlanning>& planning,
                                                   WallClock now);

struct TempiMemberPlannedWork {
    QString userUid;
    DateRange range;
    qint64 productiveSeconds = 0;
    QList<TempiExpectedWorkDay> expectedWorkDays;
};

/// In percent, which may exceed 100. Nothing unless every day of the range is planned and some work is expected.
std::optional<double> tempiMemberPlannedEffectiveness(const TempiMemberPlannedWork& work);

/// The member's one active agent in the workspace; nothing when there are none or several.
std::optional<TempiAgentProfile> tempiDailySalaryProfileForUser(const std::optional<TempiAgentProfilesResult>& result,
                                                                const QString& userUid, const QString& workspaceId);

/// The policy's ceiling in percent when the member's one active agent may work overtime, else 0.
double tempiDailyOvertimePercent(const TempiSalaryPolicy& policy, const TempiTeamScheduleMatrix& matrix,
                                 const QString& userUid, const QString& workspaceId);

} // namespace tempi
