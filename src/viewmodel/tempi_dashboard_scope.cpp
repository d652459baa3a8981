/*
 * Settles which member ids a dashboard load is about, and swaps one day's rows in a loaded
 * timeline. The fallback scope merely collects ids from its rows and passes them to the timeline
 * rule. Throughout, no list and an empty list differ: the first leaves rows unrestricted, while
 * with the second tempiRowsOfMembers drops every row.
 */
#include "viewmodel/tempi_dashboard_scope.h"

#include "domain/zones/tempi_timezones.h"
#include "viewmodel/tempi_member_rules.h"

namespace tempi {
namespace {

bool overlapsDay(const TempiActivityRow& row, QDate day, const QString& zone) {
    // A row without a start belongs to no day and is therefore never replaced.
    if (!row.startedAt) return false;
    const WallClock dayStart(day);
    const WallClock start = tempiTimelineWallClock(*row.startedAt, zone);
    const WallClock end = row.endedAt ? tempiTimelineWallClock(*row.endedAt, zone) : start;
    // A row from 22:00 to 00:00 does not touch the next day, one from 23:00 to 00:30 does. The
    // test on start keeps a row that begins at midnight and has no end yet.
    return start < WallClock(day.addDays(1)) && (start >= dayStart || end > dayStart);
}

} // namespace

TempiUserFilter tempiBuildTimelineScopeUserUids(const TempiTimelineScope& scope) {
    if (const auto member = cleaned(scope.memberFilter)) return QStringList{*member};
    // A resolved list counts even when it is empty; the search does not go on to the rows.
    if (scope.scopedUids) return cleanedList(*scope.scopedUids);
    const QStringList mentioned = cleanedList(scope.attendanceUids + scope.summaryUids);
    // If no row mentions anyone, a team restriction gives an empty list, so that the view does not
    // widen to everybody.
    if (mentioned.isEmpty() && !scope.restrictedToTeam) return {};
    return mentioned;
}

QStringList vmWorkspaceScopedUserUids(const QList<TempiDailySummary>& summaries, const TempiUserFilter& resolved) {
    // A resolved list is taken as it is; only ids gathered from summaries are checked for being
    // real members.
    if (resolved) return *resolved;
    QStringList mentioned = distinct(tempiUserUidsOf(summaries));
    mentioned.removeIf([](const QString& uid) { return !tempiIsRealUserUid(uid); });
    return mentioned;
}

TempiUserFilter vmFallbackScopeUserUids(const TempiFallbackScope& scope) {
    return tempiBuildTimelineScopeUserUids({.attendanceUids = tempiUserUidsOf(scope.attendance),
                                            .summaryUids = tempiUserUidsOf(scope.summaries),
                                            .restrictedToTeam = scope.restrictedToTeam,
                                            .scopedUids = scope.resolved,
                                            .memberFilter = scope.member});
}

QList<TempiActivityRow> tempiReplaceActivityRowsForLocalDay(QList<TempiActivityRow> rows, QDate day,
                                                            const QList<TempiActivityRow>& replacementRows,
                                                            const QString& zone) {
    // A row that crosses midnight is removed whole, including its part on the neighbouring day, so
    // the replacements have to carry it in full.
    rows.removeIf([&](const TempiActivityRow& row) { return overlapsDay(row, day, zone); });
    rows.append(replacementRows);
    // Rows without a start go last. Among equal starts the order stays, with kept rows before
    // replacements.
    stableSort(rows,
               [](const auto& a, const auto& b) { return a.startedAt && (!b.startedAt || a.startedAt < b.startedAt); });
    return rows;
}

} // namespace tempi
