// Which members the dashboard is about, and which of the loaded rows are theirs. No list means no restriction.
#pragma once

#include "data/api/tempi_api_json.h"
#include "domain/activity/tempi_activity_row.h"
#include "domain/activity/tempi_attendance.h"
#include "domain/activity/tempi_daily_summary.h"

#include <QSet>

namespace tempi {

template <class Row>
QStringList tempiUserUidsOf(const QList<Row>& rows) {
    QStringList uids;
    for (const Row& row : rows) uids.append(row.userUid);
    return uids;
}

template <class Row>
QList<Row> tempiRowsOfMembers(QList<Row> rows, const TempiUserFilter& userUids) {
    if (!userUids) return rows;
    const QSet<QString> members = toSet(*userUids);
    rows.removeIf([&](const Row& row) { return !members.contains(row.userUid); });
    return rows;
}

struct TempiTimelineScope {
    QStringList attendanceUids;
    QStringList summaryUids;
    bool restrictedToTeam = false;
    TempiUserFilter scopedUids;
    OptionalText memberFilter;
};

/// The chosen member, else the members resolved beforehand, else those that the rows mention.
TempiUserFilter tempiBuildTimelineScopeUserUids(const TempiTimelineScope& scope);

/// The members of a load about a workspace or one of its teams: those resolved beforehand, else the real members whom
/// the summaries mention.
QStringList vmWorkspaceScopedUserUids(const QList<TempiDailySummary>& summaries, const TempiUserFilter& resolved);

/// The members of any other load, as the timeline scope gives them.
struct TempiFallbackScope {
    QList<TempiAttendanceRangeRow> attendance;
    QList<TempiDailySummary> summaries;
    TempiUserFilter resolved;
    OptionalText member;
    bool restrictedToTeam = false;
};
TempiUserFilter vmFallbackScopeUserUids(const TempiFallbackScope& scope);

/// `rows` without those that overlap the day in `zone`, plus the replacements; the earliest first.
QList<TempiActivityRow> tempiReplaceActivityRowsForLocalDay(QList<TempiActivityRow> rows, QDate day,
                                                            const QList<TempiActivityRow>& replacementRows,
                                                            const QString& zone);

} // namespace tempi
