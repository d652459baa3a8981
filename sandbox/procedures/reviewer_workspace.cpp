// The reviewer's read-only workspace: its people, and a snapshot of a month's performance and 14 days of planning.
#include "core/date_time.h"
#include "sandbox/company/calendar.h"
#include "sandbox/frame/registry.h"
#include "sandbox/procedures/product_access.h"

#include <cmath>

namespace tempi::sandbox {
namespace {

constexpr int kPlanningDays = 14;

QList<const Member*> reviewedMembers(Call& call) {
    const Workspace* workspace = call.company().findWorkspace(call.user().workspaceId);
    if (!workspace || !call.state<ReviewerSnapshotState>().withPeople) return {};
    return call.company().visibleMembers(call.user(), *workspace);
}

Json context(Call& call) {
    JsonObject answer = reviewerGrant(call);
    const Workspace& workspace = *call.company().findWorkspace(call.user().workspaceId);
    JsonArray profiles;
    for (const Member* member : reviewedMembers(call))
        profiles.append(JsonObject{{"id", member->agentProfileId}, {"display_name", member->displayName()}});
    answer.set("timezone", workspace.timezone);
    answer.set("workspace_name", workspace.name);
    answer.set("profiles", profiles);
    return answer;
}

/// Figures that differ from one person and one month to another, and stay the same from one call to the next.
JsonObject metricOf(const Member& member, const QDate& month, int index) {
    const QDate today = dayOf(presentMinute(), u"UTC"_s);
    const QDate last = month.addMonths(1).addDays(-1);
    const int days = int(month.daysTo(std::min(std::max(today, month), last))) + 1;
    const qint64 planned = qint64(days) * 8 * 3600;
    const qint64 productive = planned * (60 + (index * 7 + month.month() * 3) % 35) / 100;
    return {{"profile_id", member.agentProfileId},
            {"display_name", member.displayName()},
            {"as_of_date", std::min(std::max(today, month), last).toString(u"yyyy-MM-dd")},
            {"productive_seconds", productive},
            {"planned_seconds", planned},
            {"note", std::floor(double(productive) * 20 / double(std::max<qint64>(planned, 1)))}};
}

JsonObject planningOf(const Member& member, const QDate& day) {
    const bool weekend = day.dayOfWeek() >= 6;
    return {{"profile_id", member.agentProfileId},
            {"display_name", member.displayName()},
            {"date", day.toString(u"yyyy-MM-dd")},
            {"shift_label", weekend ? Json() : Json(u"Journée"_s)},
            {"start_time", weekend ? Json() : Json("08:00:00")},
            {"end_time", weekend ? Json() : Json("17:00:00")},
            {"pause_minutes", weekend ? 0 : 60},
            {"expected_work_minutes", weekend ? 0 : 480}};
}

Json snapshot(Call& call) {
    JsonObject grant = reviewerGrant(call);
    if (call["p_workspace_id"] != grant["workspace_id"] || call["p_context_revision"] != grant["context_revision"])
        deny("reviewer_context_changed");
    const QDate month = QDate::fromString(call["p_month"].text(), u"yyyy-MM-dd");
    const QDate from = QDate::fromString(call["p_planning_for_date"].text(), u"yyyy-MM-dd");
    if (!month.isValid() || month.day() != 1 || !from.isValid()) refuse("22023", "invalid_reviewer_request");
    const QStringList wanted = call["p_agent_profile_ids"].texts();

    const ReviewerSnapshotState& sections = call.state<ReviewerSnapshotState>();
    JsonArray metrics;
    JsonArray planning;
    int index = 0;
    for (const Member* member : reviewedMembers(call)) {
        ++index;
        if (!wanted.isEmpty() && !wanted.contains(member->agentProfileId)) continue;
        // A section that is not ready holds no rows.
        if (sections.performance == u"ready") metrics.append(metricOf(*member, month, index));
        for (int day = 0; sections.planning == u"ready" && day < kPlanningDays; ++day)
            planning.append(planningOf(*member, from.addDays(day)));
    }
    const Json zone = call["p_timezone"];
    JsonObject answer{{"schema_version", "tempi.reviewer-snapshot.v1"},
                      {"allowed", true},
                      {"actor_user_uid", grant["actor_user_uid"]},
                      {"workspace_id", grant["workspace_id"]},
                      {"context_revision", grant["context_revision"]},
                      {"valid_until", grant["valid_until"]},
                      {"checked_at", grant["checked_at"]}};
    answer.set("performance", JsonObject{{"state", sections.performance},
                                         {"month", month.toString(u"yyyy-MM-dd")},
                                         {"timezone", zone},
                                         {"rows", metrics}});
    answer.set("planning", JsonObject{{"state", sections.planning},
                                      {"timezone", zone},
                                      {"for_date", from.toString(u"yyyy-MM-dd")},
                                      {"end_date", from.addDays(kPlanningDays - 1).toString(u"yyyy-MM-dd")},
                                      {"rows", planning}});
    return answer;
}

const Procedure kContext{"rpc_reviewer_workspace_context_v1", "", context};
const Procedure kSnapshot{
    "rpc_reviewer_workspace_snapshot_v1",
    "p_workspace_id p_month p_timezone p_planning_for_date p_agent_profile_ids p_context_revision", snapshot};

} // namespace
} // namespace tempi::sandbox
