// The two-week planning, its shift templates, and who may work overtime.

#include "core/numbers.h"
#include "core/text.h"
#include "sandbox/frame/registry.h"
#include "sandbox/procedures/management.h"

#include <QTime>

namespace tempi::sandbox {
namespace {

constexpr int kMostCellsPerCall = 196;
constexpr double kFcfaPerEuro = 655.957;

struct Overtime {
    QSet<QString> allowedUserUids;
};

bool mayPlan(const Call& call) {
    return call.user().isOwner() || call.user().account == Account::teamManager;
}

ShiftHours hoursOf(const Json& start, const Json& end, const Json& pause) {
    const auto minuteOf = [](const Json& text) {
        const QTime time = QTime::fromString(text.asString(), Qt::ISODate);
        if (!time.isValid()) refuse("22007", "invalid_time");
        return time.hour() * 60 + time.minute();
    };
    const ShiftHours hours{minuteOf(start), minuteOf(end), pause.integer()};
    if (hours.pauseMinutes < 0 || hours.workMinutes() <= 0) refuse("22023", "invalid_pause");
    return hours;
}

Json agentRow(const Call& call, const Member& member) {
    const bool paid = call.company().maySeePay(call.user(), member);
    return agentColumnsOf(member).setAll(
        {{"member_id", member.memberId},
         {"user_uid", member.userUid},
         {"civility", member.civility},
         {"first_name", member.firstName},
         {"role_code", member.roleCode},
         {"salary_fcfa", paid ? Json(member.salaryFcfa) : Json()},
         {"salary_eur_estimate", paid ? Json(roundTo(member.salaryFcfa / kFcfaPerEuro, 2)) : Json()},
         {"is_active", member.active},
         {"is_archived", member.archived},
         {"overtime_enabled", call.state<Overtime>().allowedUserUids.contains(member.userUid)}});
}

Json cellRow(const Call& call, const Member& member, QDate day, QDate activeDay) {
    static constexpr const char* kIcons[] = {"rest", "day", "night"};
    static constexpr const char* kLabels[] = {"Repos", "Jour", "Nuit"};
    const auto shift = call.company().rotationShiftOn(member, day);
    const int code = int(shift ? shift->kind : ShiftKind::rest);
    const int week = call.company().workspaceOf(member).weekNumber(day);
    const bool locked = member.rotation[size_t(week - 1)][size_t(day.dayOfWeek() - 1)].locked;
    return JsonObject{{"week_no", week},
                      {"weekday", day.dayOfWeek()},
                      {"date_for_current_cycle", day},
                      {"shift_code", code},
                      {"shift_label", kLabels[code]},
                      {"icon_key", kIcons[code]},
                      {"is_active_week", DateRange::weekOf(activeDay).contains(day)},
                      {"is_active_day", day == activeDay},
                      {"can_edit", mayPlan(call) && !locked}}
        .setAll(shift ? hoursColumnsOf(shift->hours) : JsonObject());
}

JsonArray weekRows(const Call& call, const QList<const Member*>& members, QDate monday, QDate activeDay) {
    JsonArray rows;
    for (const Member* member : members) {
        JsonArray cells;
        for (const QDate day : DateRange::weekOf(monday).days()) cells.append(cellRow(call, *member, day, activeDay));
        rows.append(JsonObject{{"agent_profile_id", member->agentProfileId}, {"cells", cells}});
    }
    return rows;
}

/// Over both weeks of the cycle; the total counts the worked days only.
Json totalsOver(const Company& company, const QList<const Member*>& members, QDate cycleStart) {
    std::array<int, 3> counts{};
    for (const Member* member : members) {
        for (int offset = 0; offset < 14; ++offset) {
            const auto shift = company.rotationShiftOn(*member, cycleStart.addDays(offset));
            ++counts[size_t(shift ? shift->kind : ShiftKind::rest)];
        }
    }
    return JsonObject{{"rest_count", counts[0]},
                      {"day_count", counts[1]},
                      {"night_count", counts[2]},
                      {"total_count", counts[1] + counts[2]}};
}

/// Both weeks are sent, whichever way they are to be shown.
Json matrix(Call& call) {
    const Workspace& workspace = call.workspace();
    const QDate day = call["p_for_date"].asDate();
    const int week = workspace.weekNumber(day);
    const QDate cycleStart = startOfWeek(day).addDays(-7 * (week - 1));
    QList<const Member*> members = call.members();
    members.removeIf([](const Member* member) { return member->archived; });

    JsonArray agents;
    for (const Member* member : std::as_const(members)) agents.append(agentRow(call, *member));
    JsonArray templates;
    for (const ShiftTemplate& shift : {workspace.dayShift, workspace.nightShift}) {
        templates.append(
            hoursColumnsOf(shift.hours)
                .setAll({{"id", shift.id}, {"code", shift.code}, {"label", shift.label}, {"is_active", true}}));
    }
    return JsonObject{{"workspace", JsonObject{{"id", workspace.id}, {"name", workspace.name}}},
                      {"timezone", workspace.timezone},
                      {"active_week_no", week},
                      {"active_week_start_date", startOfWeek(day)},
                      {"active_week_end_date", endOfWeek(day)},
                      {"active_weekday", day.dayOfWeek()},
                      {"active_day_date", day},
                      {"active_week_label", u"Semaine %1"_s.arg(week)},
                      {"show_two_weeks", call["p_show_two_weeks"]},
                      {"can_edit", mayPlan(call)},
                      {"agents", agents},
                      {"shift_templates", templates},
                      {"week1", weekRows(call, members, cycleStart, day)},
                      {"week2", weekRows(call, members, cycleStart.addDays(7), day)},
                      {"totals", totalsOver(call.company(), members, cycleStart)}};
}

/// Every cell is checked before any is written.
Json writeCells(Call& call) {
    if (!mayPlan(call)) deny();
    const JsonArray cells = call["p_cells"].asArray();
    if (cells.size() > kMostCellsPerCall) refuse("22023", "too_many_cells");

    QList<std::tuple<const Member*, PlanCell*, PlanCell>> writes;
    for (const Json& cell : cells) {
        Member& member = workspaceMember(call, cell["agent_profile_id"]);
        auto& week = member.rotation[size_t(numberWithin(cell["week_no"], 1, 2)) - 1];
        PlanCell plan{.kind = ShiftKind(numberWithin(cell["shift_code"], 0, 2))};
        if (!cell["custom_start_time"].isNull())
            plan.customHours =
                hoursOf(cell["custom_start_time"], cell["custom_end_time"], cell["custom_pause_minutes"]);
        PlanCell& place = week[size_t(numberWithin(cell["weekday"], 1, 7)) - 1];
        if (place.locked) refuse("P0001", "cell_not_editable");
        writes.append({&member, &place, plan});
    }
    call.company().keepPastSchedule(call.workspace());
    for (const auto& [member, place, plan] : std::as_const(writes)) {
        *place = plan;
        call.company().touch(*member);
    }
    return JsonObject{{"updated_count", cells.size()}, {"cells", cells}};
}

Json setAnchor(Call& call) {
    Workspace& workspace = call.ownedWorkspace();
    const QDate anchor = call["p_rotation_anchor_date"].asDate();
    const int week = int(numberWithin(call["p_rotation_anchor_week"], 1, 2));
    call.company().keepPastSchedule(workspace);
    workspace.rotationAnchorWeek = week;
    workspace.rotationAnchor = anchor;
    call.company().touch(workspace);
    return {};
}

Json saveTemplate(Call& call) {
    Workspace& workspace = call.ownedWorkspace();
    if (!isOneOf(call["p_code"].asString(), {u"day", u"night"})) refuse("22023", "invalid_shift_code");
    ShiftTemplate& shift = call["p_code"] == "day" ? workspace.dayShift : workspace.nightShift;
    const ShiftHours hours = hoursOf(call["p_start_time"], call["p_end_time"], call["p_pause_minutes"]);
    call.company().keepPastSchedule(workspace);
    shift.hours = hours;
    shift.label = call["p_label"].text(shift.label);
    call.company().touch(workspace);
    return {};
}

/// Every agent of the team inbox already has a profile.
Json syncAgents(Call& call) {
    return JsonObject{{"workspace_id", call.ownedWorkspace().id}, {"created_count", 0}};
}

Json setOvertime(Call& call) {
    if (!mayPlan(call)) deny();
    const QString uid = memberOfWorkspace(call, "p_user_uid").userUid;
    QSet<QString>& allowed = call.state<Overtime>().allowedUserUids;
    if (call["p_enabled"].asBool())
        allowed.insert(uid);
    else
        allowed.remove(uid);
    return JsonObject{{"ok", true}, {"enabled", allowed.contains(uid)}};
}

const Procedure kMatrix{"rpc_get_team_schedule_matrix", "p_workspace_id? p_for_date p_show_two_weeks", matrix};
const Procedure kCells{"rpc_upsert_team_schedule_cells_v16u", "p_workspace_id p_cells", writeCells};
const Procedure kAnchor{"rpc_set_schedule_rotation_anchor",
                        "p_workspace_id p_rotation_anchor_date p_rotation_anchor_week", setAnchor};
const Procedure kTemplate{"rpc_upsert_shift_template",
                          "p_workspace_id p_code p_label p_start_time p_end_time p_pause_minutes", saveTemplate};
const Procedure kSync{"rpc_sync_crewpod_agents_to_tempi_profiles", "p_workspace_id?", syncAgents};
const Procedure kOvertime{"rpc_set_overtime_policy_16n",
                          "p_workspace_id p_user_uid p_enabled p_effective_at? p_reason?", setOvertime};

} // namespace
} // namespace tempi::sandbox
