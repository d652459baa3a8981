// The reference export: one row for each member and day that they worked.

#include "core/numbers.h"
#include "sandbox/frame/registry.h"
#include "sandbox/procedures/figure_rows.h"
#include "sandbox/procedures/periods.h"

namespace tempi::sandbox {
namespace {

// Hours do not wrap at a day: 3725 seconds are 1 hour, 2 minutes and 5 seconds, and 90000 seconds
// are 25 hours.
QString clockOf(qint64 seconds) {
    return u"%1:%2:%3"_s.arg(padded(seconds / kHour), padded(seconds % kHour / kMinute), padded(seconds % kMinute));
}

// Expects at least one tracked segment. The arrival and the departure are dereferenced without a
// test, and referenceExport makes sure of them before it calls.
Json rowOf(const Company& company, const Member& member, QDate day, const QList<Segment>& segments) {
    const Attendance attendance = attendanceOf(company, member, day);
    const Totals totals = totalsOf(segments);
    const Span worked{*totals.arrival, *totals.departure};
    // Without a shift the worked span stands in for it, so the time before and after work both
    // come out as 0.
    const Span shift = attendance.shift ? attendance.shift->span : worked;
    const Epoch midnight = spanOf(day, company.workspaceOf(member).timezone).begin;
    // Counts from midnight in the zone of the member's workspace and wraps after a day: 88200
    // seconds, half past midnight on the next day, are shown as 1800 seconds, or 00:30.
    const auto timeOfDay = [&](Epoch time) { return clockOf((time - midnight) % kDay); };
    // groupId is the team's place in this list, counted from 1, so reordering the teams changes
    // the exported numbers.
    const auto team = std::ranges::find(company.teams, member.teamId, &Team::id);
    return JsonObject{
        {"Date", day},
        {"id", member.agentCode.mid(1).toInt()},
        {"name", member.displayName()},
        {"email", member.email},
        {"groupId", team - company.teams.begin() + 1},
        {"group", team == company.teams.end() ? Json() : Json(team->name)},
        {"profileUrl", u"https://wouri.test/equipe/"_s + member.agentCode},
        {"isOnline", worked.end == presentMinute()},
        {"arrived", timeOfDay(worked.begin)},
        {"left", timeOfDay(worked.end)},
        {"late", clockOf(qint64(attendance.lateMinutes) * kMinute)},
        {"onlineTime", clockOf(totals.tracked())},
        {"offlineTime", clockOf(totals.disconnected)},
        {"desktimeTime", clockOf(totals.tracked())},
        {"atWorkTime", clockOf(worked.seconds())},
        {"afterWorkTime", clockOf(std::max<qint64>(0, worked.end - shift.end))},
        {"beforeWorkTime", clockOf(std::max<qint64>(0, shift.begin - worked.begin))},
        {"Productive Time", clockOf(totals.productive)},
        {"productivity", percentOf(totals.productive, totals.tracked())},
        {"efficiency", percentOf(totals.productive, company.plannedSeconds(member, company.workdaySpan(member, day)))},
        {"work_starts", timeOfDay(shift.begin)},
        {"work_ends", timeOfDay(shift.end)},
        {"notes", nullptr},
        {"activeProject", nullptr}};
}

Json referenceExport(Call& call) {
    const QList<const Member*> members = call.members();
    JsonArray rows;
    // The period only selects days. Each day is then exported with its whole workday, even where
    // the period starts or ends in the middle of it. Rows are ordered by day, then by member.
    for (const QDate day : daysOf(periodOf(call), zoneOf(call)).days()) {
        for (const Member* member : members) {
            const QList<Segment> segments = call.company().workday(*member, day);
            // A day without tracked time gets no row, which also keeps rowOf from reading an
            // arrival that does not exist.
            if (std::ranges::any_of(segments, &Segment::isTracked))
                rows.append(rowOf(call.company(), *member, day, segments));
        }
    }
    return rows;
}

const Procedure kExport{"rpc_desktime_compatible_export", "p_start p_end p_user_uid? p_group_id?", referenceExport};

} // namespace
} // namespace tempi::sandbox
