#include "viewmodel/tempi_dashboard_aggregates.h"

#include "core/numbers.h"
#include "core/text.h"
#include "domain/activity/tempi_productivity_rules.h"
#include "domain/zones/tempi_timezones.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace tempi {
namespace {

constexpr int kOnlineWithinSeconds = 120;

void addDay(TempiMemberPerformanceRow& total, const TempiDailySummary& day) {
    total.trackedSeconds += day.trackedSeconds;
    total.activeSeconds += day.activeSeconds;
    total.idleSeconds += day.idleSeconds;
    total.privateSeconds += day.privateSeconds;
    total.productiveSeconds += day.productiveSeconds;
    total.neutralSeconds += day.neutralSeconds;
    total.unproductiveSeconds += day.unproductiveSeconds;
    total.keyboardEvents += day.keyboardEventsTotal;
    total.mouseClicks += day.mouseClicksTotal;
    total.mouseMoves += day.mouseMovesTotal;
    total.checkinCount += day.attendanceCheckinCount;
    total.lateMinutes += day.lateMinutes;
    total.screenshotCount += day.screenshotCount;
}

TempiMemberPerformanceRow totalOf(const QList<TempiDailySummary>& summaries) {
    TempiMemberPerformanceRow total;
    for (const auto& day : summaries) addDay(total, day);
    return total;
}

/// Online, or active and seen within the last two minutes.
bool tempiCountsAsOnline(const TempiOnlineUser& presence) {
    const auto& silence = presence.secondsSinceLastSeen;
    return presence.isOnline || (presence.isActive && silence && *silence <= kOnlineWithinSeconds);
}

/// People, not devices: one presence row is one member on one device, and the devices have their own count.
int onlineCount(const QList<TempiOnlineUser>& presences) {
    QSet<QString> members;
    for (const auto& presence : presences)
        if (tempiCountsAsOnline(presence)) members.insert(presence.userUid);
    return int(members.size());
}

int deviceCount(const QList<TempiOnlineUser>& presences) {
    QSet<QString> devices;
    for (const auto& presence : presences)
        if (presence.deviceId) devices.insert(*presence.deviceId);
    return int(devices.size());
}

/// The day as it would have been tracked had it held nothing but the check-in.
TempiAttendanceRangeRow untrackedDayOf(const TempiAttendanceCheckin& checkin) {
    return {
        .day = checkin.workdayDate, .userUid = checkin.userUid, .checkinCount = 1, .arrivalTime = checkin.checkinAt};
}

} // namespace

double TempiTeamSummary::productivityPct() const {
    return tempiTrackedProductivityPercent(productiveSeconds, trackedSeconds);
}

bool tempiAnyCalculationPending(const QList<TempiDailySummary>& summaries) {
    return std::ranges::any_of(summaries, &TempiDailySummary::calculationPending);
}

QList<TempiMemberPerformanceRow> tempiMemberPerformanceRows(const QList<TempiDailySummary>& summaries) {
    QList<TempiMemberPerformanceRow> rows;
    QHash<QString, qsizetype> positions;
    for (const auto& day : summaries) {
        if (!positions.contains(day.userUid)) {
            positions.insert(day.userUid, rows.size());
            rows.append({.userUid = day.userUid});
        }
        addDay(rows[positions.value(day.userUid)], day);
    }
    return sorted(rows, [](const auto& row) { return -row.productiveSeconds; });
}

QList<TempiProductivityRow> vmProductivityRowsFromSummaries(const QList<TempiDailySummary>& summaries) {
    if (tempiAnyCalculationPending(summaries)) return {};
    QList<TempiProductivityRow> rows;
    for (const auto& member : tempiMemberPerformanceRows(summaries)) {
        const auto share = [&](qint64 part) { return tempiCanonicalProductivityPct(part, member.activeSeconds); };
        rows.append({.userUid = member.userUid,
                     .trackedSeconds = member.trackedSeconds,
                     .productiveSeconds = member.productiveSeconds,
                     .neutralSeconds = member.neutralSeconds,
                     .unproductiveSeconds = member.unproductiveSeconds,
                     .classifiedSeconds = member.activeSeconds,
                     .productivePct = share(member.productiveSeconds),
                     .neutralPct = share(member.neutralSeconds),
                     .unproductivePct = share(member.unproductiveSeconds)});
    }
    return rows;
}

QString vmAttendanceKey(const QString& userUid, QDate day) {
    return userUid + u':' + toIso(DateTime(day));
}

QList<TempiAttendanceRecord> vmMergeAttendanceRecords(const QList<TempiAttendanceRangeRow>& rangeRows,
                                                      const QList<TempiAttendanceCheckin>& checkins) {
    QHash<QString, std::optional<TempiAttendanceCheckin>> lastCheckins;
    for (const auto& checkin : checkins)
        lastCheckins.insert(vmAttendanceKey(checkin.userUid, checkin.workdayDate), checkin);

    QList<TempiAttendanceRecord> records;
    QSet<QString> trackedMembers;
    QSet<QString> recordedDays;
    for (const auto& row : rangeRows) {
        const QString key = vmAttendanceKey(row.userUid, row.day);
        trackedMembers.insert(row.userUid);
        recordedDays.insert(key);
        records.append(TempiAttendanceRecord::merge(row, lastCheckins.value(key)));
    }
    for (const auto& checkin : checkins) {
        const QString key = vmAttendanceKey(checkin.userUid, checkin.workdayDate);
        const bool inScope = trackedMembers.isEmpty() || trackedMembers.contains(checkin.userUid);
        if (!inScope || recordedDays.contains(key)) continue;
        recordedDays.insert(key);
        records.append(TempiAttendanceRecord::merge(untrackedDayOf(checkin), checkin));
    }
    const auto timeOf = [](const TempiAttendanceRecord& record) {
        return record.checkinAt.value_or(DateTime(record.day));
    };
    stableSort(records, [&](const auto& a, const auto& b) { return timeOf(a) > timeOf(b); });
    return records;
}

TempiAdminOverview vmBuildOverviewFromLocalData(const TempiPeriodRows& rows) {
    if (rows.summaries.isEmpty() && rows.attendanceRecords.isEmpty()) return {};

    QSet<QString> members = toSet(rows.scopedUserUids);
    QSet<QString> activeMembers;
    for (const auto& record : rows.attendanceRecords) members.insert(record.userUid);
    for (const auto& day : rows.summaries) {
        members.insert(day.userUid);
        if (day.activeSeconds > 0 || day.trackedSeconds > 0) activeMembers.insert(day.userUid);
    }
    const auto total = totalOf(rows.summaries);
    const qint64 atWork = sumOf(rows.summaries, &TempiDailySummary::timeAtWorkSeconds);
    return {.rangeStart = DateTime(rows.range.start),
            .rangeEnd = DateTime(tempiDayEnd(rows.range.end)),
            .membersInScope = int(members.size()),
            .activeMembers = int(activeMembers.size()),
            .onlineMembers = onlineCount(rows.onlineUsers),
            .uniqueDevices = deviceCount(rows.onlineUsers),
            .trackedSeconds = total.trackedSeconds,
            .activeSeconds = total.activeSeconds,
            .idleSeconds = total.idleSeconds,
            .privateSeconds = total.privateSeconds,
            .productiveSeconds = total.productiveSeconds,
            .neutralSeconds = total.neutralSeconds,
            .unproductiveSeconds = total.unproductiveSeconds,
            .screenshotCount = total.screenshotCount,
            .keyboardEventsTotal = total.keyboardEvents,
            .mouseClicksTotal = total.mouseClicks,
            .mouseMovesTotal = total.mouseMoves,
            .attendanceCheckinCount = total.checkinCount,
            .lateMinutes = sumOf(rows.attendanceRecords, [](const auto& day) { return day.lateMinutes.value_or(0); }),
            .productivityPct = tempiCanonicalProductivityPct(total.productiveSeconds, total.activeSeconds),
            .effectivenessPct = atWork == 0 ? 0 : 100.0 * double(total.activeSeconds) / double(atWork)};
}

TempiAdminOverview vmCanonicalOverview(TempiAdminOverview local, const std::optional<TempiAdminOverview>& remote,
                                       const QList<TempiOnlineUser>& onlineUsers) {
    if (!remote) return local;
    if (local.membersInScope == 0) local.membersInScope = remote->membersInScope;
    local.onlineMembers = onlineCount(onlineUsers);
    local.uniqueDevices = deviceCount(onlineUsers);
    return local;
}

TempiTeamSummary tempiTeamSummary(const TempiPeriodRows& rows) {
    QSet<QString> lateDays;
    for (const auto& record : rows.attendanceRecords)
        if (!record.absent && record.lateMinutes > 0) lateDays.insert(vmAttendanceKey(record.userUid, record.day));
    const auto total = totalOf(rows.summaries);
    return {.onlineCount = onlineCount(rows.onlineUsers),
            .trackedSeconds = total.trackedSeconds,
            .productiveSeconds = total.productiveSeconds,
            .lateCount = int(lateDays.size()),
            .mouseClicks = total.mouseClicks,
            .mouseMoves = total.mouseMoves,
            .keyboardEvents = total.keyboardEvents,
            .activeSeconds = total.activeSeconds,
            .screenshotCount = total.screenshotCount};
}

} // namespace tempi
