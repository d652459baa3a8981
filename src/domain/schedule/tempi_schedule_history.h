// What really happened on the past days of a planning, from the members' daily summaries.
#pragma once

#include "domain/activity/tempi_daily_history_bucket.h"
#include "domain/schedule/tempi_schedule_matrix.h"

#include <QHash>

namespace tempi {

struct TempiScheduleHistoryQuery {
    // Keeps apart the entries of different actors and workspace views.
    QString scope;
    QString workspaceId;
    QString timezone;
    QDate start;
    // The day after the last one.
    QDate end;
    // Sorted, without blanks or repeats.
    QStringList userUids;

    // The rows shown (both weeks, or the active one) and their agents; none without a workspace, user or date.
    static std::optional<TempiScheduleHistoryQuery> fromMatrix(const TempiTeamScheduleMatrix& matrix,
                                                               const QString& scope, bool twoWeeks);
    QString cacheKey() const;
    bool operator==(const TempiScheduleHistoryQuery&) const = default;
};

struct TempiScheduleHistoryDay {
    TempiDailyHistoryBucket bucket;
    // The largest of the day's summaries, which is the plan as it stood that day.
    qint64 scheduledSeconds = 0;
    int checkIns = 0;
};

struct TempiScheduleHistorySnapshot {
    bool loaded = false;
    QHash<QString, TempiScheduleHistoryDay> days;

    const TempiScheduleHistoryDay* dayFor(const OptionalText& userUid, QDate date) const;
};

using TempiScheduleHistory = std::shared_ptr<const TempiScheduleHistorySnapshot>;

// Shown before the first answer, without a query and after a failed first read.
const TempiScheduleHistory& tempiEmptyScheduleHistory();

// Summaries of other members, or outside the query's days, are left out.
TempiScheduleHistory tempiScheduleHistoryFrom(const TempiScheduleHistoryQuery& query,
                                              const QList<TempiDailySummary>& summaries);

} // namespace tempi
