/*
 * Works out which members and days a planning needs history for, then folds the daily summaries
 * into a snapshot that is looked up by member and day. The query made from the matrix must also be
 * the one given to tempiScheduleHistoryFrom, which uses its members, dates and zone to filter and
 * add up. Finished snapshots are shared as const.
 */
#include "domain/schedule/tempi_schedule_history.h"

#include "core/date_time.h"

namespace tempi {
namespace {

// Does not trim the uid itself: the writer and dayFor both do so first, or their keys would not
// meet.
QString memberDayKey(const QString& userUid, QDate date) {
    return userUid + u'|' + dateKey(date);
}

} // namespace

std::optional<TempiScheduleHistoryQuery> TempiScheduleHistoryQuery::fromMatrix(const TempiTeamScheduleMatrix& matrix,
                                                                               const QString& scope, bool twoWeeks) {
    const QList<TempiScheduleWeekRow> rows = twoWeeks                   ? matrix.week1 + matrix.week2
                                             : matrix.activeWeekNo == 1 ? matrix.week1
                                                                        : matrix.week2;
    QSet<QString> profileIds;
    QList<QDate> dates;
    for (const TempiScheduleWeekRow& row : rows) {
        if (!row.agentProfileId.isEmpty()) profileIds.insert(row.agentProfileId);
        for (const TempiScheduleCell& cell : row.cells)
            if (cell.dateForCurrentCycle) dates.append(*cell.dateForCurrentCycle);
    }
    QStringList userUids;
    for (const TempiScheduleAgent& agent : matrix.agents)
        if (profileIds.contains(agent.agentProfileId)) userUids.append(trimmed(agent.userUid));
    // Sorted and without repeats, so the same team gives the same cacheKey whatever the order of
    // its agents.
    userUids = sortedDistinct(cleanedList(userUids));

    // The check on dates must come before minmax, which needs at least one element.
    if (trimmed(matrix.workspace.id).isEmpty() || userUids.isEmpty() || dates.isEmpty()) return std::nullopt;
    const auto [first, last] = std::ranges::minmax(dates);
    return TempiScheduleHistoryQuery{.scope = scope,
                                     .workspaceId = matrix.workspace.id,
                                     .timezone = matrix.timezone,
                                     .start = first,
                                     .end = last.addDays(1),
                                     .userUids = userUids};
}

QString TempiScheduleHistoryQuery::cacheKey() const {
    return QStringList{scope, workspaceId, timezone, dateKey(start), dateKey(end), userUids.join(u',')}.join(u'|');
}

// The pointer belongs to the snapshot and lasts no longer than it. Null means no entry for that
// member and day; whether history was loaded at all is told by the loaded flag.
const TempiScheduleHistoryDay* TempiScheduleHistorySnapshot::dayFor(const OptionalText& userUid, QDate date) const {
    const auto found = days.constFind(memberDayKey(trimmed(userUid), date));
    return found == days.cend() ? nullptr : &*found;
}

const TempiScheduleHistory& tempiEmptyScheduleHistory() {
    static const TempiScheduleHistory kEmpty = std::make_shared<const TempiScheduleHistorySnapshot>();
    return kEmpty;
}

TempiScheduleHistory tempiScheduleHistoryFrom(const TempiScheduleHistoryQuery& query,
                                              const QList<TempiDailySummary>& summaries) {
    const QSet<QString> users = toSet(query.userUids);
    // Marked loaded even when no summary passes the filter, so an empty result differs from one
    // still awaited.
    TempiScheduleHistorySnapshot snapshot{.loaded = true};
    for (const TempiDailySummary& summary : summaries) {
        const QString user = trimmed(summary.userUid);
        const QDate day = summary.day;
        if (!users.contains(user) || day < query.start || day >= query.end) continue;
        const QString key = memberDayKey(user, day);
        auto entry = snapshot.days.find(key);
        if (entry == snapshot.days.end())
            entry = snapshot.days.insert(key, TempiScheduleHistoryDay{.bucket = TempiDailyHistoryBucket(day)});
        entry->bucket.addSummary(summary, query.timezone);
        // Several summaries may share a member and day. The planned time takes the largest value
        // while check-ins add up: two summaries of 28800 seconds with 1 and 2 check-ins give 28800
        // and 3.
        entry->scheduledSeconds = std::max(entry->scheduledSeconds, summary.scheduledRequiredSeconds.value_or(0));
        entry->checkIns += summary.attendanceCheckinCount;
    }
    return std::make_shared<const TempiScheduleHistorySnapshot>(std::move(snapshot));
}

} // namespace tempi
