#include "domain/activity/tempi_admin_overview.h"

namespace tempi {

TempiAdminOverview TempiAdminOverview::fromMap(const Json& row) {
    return {
        .rangeStart = row["range_start"].optDateTime(),
        .rangeEnd = row["range_end"].optDateTime(),
        .membersInScope = row["members_in_scope"].integer(),
        .activeMembers = row["active_members"].integer(),
        .onlineMembers = row["online_members"].integer(),
        .uniqueDevices = row["unique_devices"].integer(),
        .trackedSeconds = row["tracked_seconds"].integer64(),
        .activeSeconds = row["active_seconds"].integer64(),
        .idleSeconds = row["idle_seconds"].integer64(),
        .privateSeconds = row["private_seconds"].integer64(),
        .productiveSeconds = row["productive_seconds"].integer64(),
        .neutralSeconds = row["neutral_seconds"].integer64(),
        .unproductiveSeconds = row["unproductive_seconds"].integer64(),
        .screenshotCount = row["screenshot_count"].integer64(),
        .keyboardEventsTotal = row["keyboard_events_total"].integer64(),
        .mouseClicksTotal = row["mouse_clicks_total"].integer64(),
        .mouseMovesTotal = row["mouse_moves_total"].integer64(),
        .attendanceCheckinCount = row["attendance_checkin_count"].integer64(),
        .lateMinutes = row["late_minutes"].integer64(),
        .productivityPct = row["productivity_pct"].real(),
        .effectivenessPct = row["effectiveness_pct"].real(),
    };
}

} // namespace tempi
