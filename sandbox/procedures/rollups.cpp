// The overview's totals, presence and devices.

#include "sandbox/frame/registry.h"
#include "sandbox/procedures/figure_rows.h"
#include "sandbox/procedures/periods.h"

namespace tempi::sandbox {
namespace {

// Presence forgets a device that has been silent for longer; the table of devices does not.
constexpr int kPresenceMemory = 12 * kHour;

// Running sums over members. add is called once for each member; a second call for the same one
// would count them twice.
struct Overview {
    void add(const Company& company, const Member& member, Span period) {
        const QList<Segment> segments = company.activity(member, period);
        totals += totalsOf(segments);
        // A member counts as active with any segment in the period, whatever its kind. The bool
        // adds 1 or 0.
        activeMembers += !segments.isEmpty();
        // Presence is that of now on Windows and does not depend on the period, so an overview of
        // last month still counts who is online today.
        onlineMembers += sightingOf(company, member, Platform::windows).value_or(Sighting()).online;
        screenshots += capturesOf(member, segments).size();
        // A device counts when the period holds a segment of its platform. Segments are matched by
        // platform here and not by device.
        for (const Device& device : member.devices)
            devices += std::ranges::count(segments, device.platform, &Segment::platform) > 0;
        // Attendance goes by whole days in the zone of the member's workspace, while the segments
        // above are cut to the period. A period from 14:00 to 15:00 therefore still counts that
        // day's check-in and its late minutes.
        for (const QDate day : daysOf(period, company.workspaceOf(member).timezone).days()) {
            const Attendance attendance = attendanceOf(company, member, day);
            checkins += attendance.arrival.has_value();
            lateMinutes += attendance.lateMinutes;
        }
        expectedSeconds += company.plannedSeconds(member, period);
    }

    Totals totals;
    int activeMembers = 0;
    int onlineMembers = 0;
    int devices = 0;
    int checkins = 0;
    int lateMinutes = 0;
    qint64 screenshots = 0;
    qint64 expectedSeconds = 0;
};

// Answers with a single row. The percentages are taken from the sums and are not averaged over
// members: 50 productive of 100 tracked seconds and 10 of 300 give 60 of 400, or 15 percent, where
// the mean of the two would be about 27.
Json teamOverview(Call& call) {
    const Span period = periodOf(call);
    const QList<const Member*> members = call.members();
    Overview overview;
    for (const Member* member : members) overview.add(call.company(), *member, period);
    const Totals& totals = overview.totals;
    return JsonArray{
        countersOf(totals).setAll({{"range_start", timestampOf(period.begin)},
                                   {"range_end", timestampOf(period.end)},
                                   {"members_in_scope", members.size()},
                                   {"active_members", overview.activeMembers},
                                   {"online_members", overview.onlineMembers},
                                   {"unique_devices", overview.devices},
                                   {"screenshot_count", overview.screenshots},
                                   {"attendance_checkin_count", overview.checkins},
                                   {"late_minutes", overview.lateMinutes},
                                   {"productivity_pct", percentOf(totals.productive, totals.tracked())},
                                   {"effectiveness_pct", percentOf(totals.productive, overview.expectedSeconds)}})};
}

// The columns that the presence list and the table of devices share. A device without a sighting
// has a null last_seen_at, which only the table can show, as onlineMembers skips such devices.
JsonObject rowOf(const Member& member, const Device& device, const std::optional<Sighting>& sighting) {
    return {{"user_uid", member.userUid},
            {"platform", nameOf(device.platform)},
            {"hostname", device.hostname},
            {"app_version", device.appVersion},
            {"last_seen_at", sighting ? Json(timestampOf(sighting->lastSeen)) : Json()}};
}

Json onlineMembers(Call& call) {
    JsonArray rows;
    for (const Member* member : call.members()) {
        for (const Device& device : member->devices) {
            // The sighting is looked up by member and platform, so there is one row for each
            // device and not one for each member.
            const auto sighting = sightingOf(call.company(), *member, device.platform);
            // A device seen exactly 12 hours ago is still listed. With a present minute of 20:00,
            // one last seen at 08:00 stays and one at 07:59 is dropped. The missing sighting has
            // to be tested first, before it is read.
            if (!sighting || sighting->lastSeen < presentMinute() - kPresenceMemory) continue;
            // Being listed does not mean being online: is_online and is_active come from the
            // sighting, and a device silent for some hours is still in the list. The silence is
            // measured from now(), while the limit above counts from the present minute.
            rows.append(rowOf(*member, device, sighting)
                            .setAll({{"device_id", device.id},
                                     {"is_online", sighting->online},
                                     {"is_active", sighting->active},
                                     {"seconds_since_last_seen", epochOf(now()) - sighting->lastSeen},
                                     {"last_activity_ended_at", timestampOf(sighting->lastSeen)}}));
        }
    }
    return rows;
}

JsonArray devices(Call& call) {
    JsonArray rows;
    for (const Member& member : call.company().members) {
        // This walks the whole company and not call.members(), so visibility has to be checked
        // here for each member. Without this line the table would show everybody's devices.
        if (!call.company().maySee(call.user(), member)) continue;
        for (const Device& device : member.devices) {
            // is_active is a constant here, unlike in onlineMembers, where it follows the
            // sighting.
            rows.append(rowOf(member, device, sightingOf(call.company(), member, device.platform))
                            .setAll({{"id", device.id}, {"is_active", true}}));
        }
    }
    return rows;
}

const Procedure kOverview{"rpc_admin_team_overview", "p_start p_end p_group_id?", teamOverview};
// Both names run the same function, which reads no parameter itself and leaves the choice of
// members to call.members().
const Procedure kOnline{"rpc_online_members", "", onlineMembers};
const Procedure kOnlineInWorkspace{"rpc_online_members_15r", "p_workspace_id", onlineMembers};
const Table kDevices{"tempi_api.devices", devices};

} // namespace
} // namespace tempi::sandbox
