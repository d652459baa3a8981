// The reviewer's read-only workspace: its people, and a snapshot of a month's performance and 14 days of planning.
#include "core/date_time.h"
#include "sandbox/company/calendar.h"
#include "sandbox/frame/registry.h"
#include "sandbox/procedures/graded_month.h"
#include "sandbox/procedures/management.h"
#include "sandbox/procedures/product_access.h"

#include <algorithm>

namespace tempi::sandbox {
namespace {

// Counts the first day too: a planning from 1 March ends on 14 March.
constexpr int kPlanningDays = 14;

// Decides for both procedures whom the reviewer sees, so the list of profiles and the rows of the
// snapshot cover the same people. It is empty when the workspace is not found or when the state
// has withPeople off.
QList<const Member*> reviewedMembers(Call& call) {
    const Workspace* workspace = call.company().findWorkspace(call.user().workspaceId);
    if (!workspace || !call.state<ReviewerSnapshotState>().withPeople) return {};
    return call.company().visibleMembers(call.user(), *workspace);
}

Json context(Call& call) {
    // Comes first because it denies a caller without a valid grant before anything of the
    // workspace is read. The workspace's own fields are then added to the same record.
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

/// The member's month as the owners' performance table grades it, up to the day it has reached.
JsonObject metricOf(const Call& call, const Member& member) {
    const GradedMonth graded = gradedMonthOf(call, member);
    const Json& progress = graded.record["progress"];
    const DateRange month = DateRange::monthOf(call["p_month"].asDate());
    // Keeps the date inside the month asked for: a progress date of 2 April in a snapshot of March
    // becomes 31 March.
    const QDate asOf = std::clamp(progress["as_of_date"].asDate(), month.start, month.end);
    // A month that cannot be graded yet, having no planned day behind it, is at 0.
    return {{"profile_id", member.agentProfileId},        {"display_name", member.displayName()},
            {"as_of_date", asOf.toString(u"yyyy-MM-dd")}, {"productive_seconds", graded.productiveSeconds},
            {"planned_seconds", graded.expectedSeconds},  {"note", progress["note"].optReal().value_or(0)}};
}

/// The day as the planning has it: the schedule it had once it has begun, the planning as it stands after.
JsonObject planningOf(const Call& call, const Member& member, const QDate& day) {
    // A day without a shift still gets a row, with null times and 0 minutes, so a client finds
    // each of the days for each member.
    const auto shift = call.company().shiftOn(member, day);
    const JsonObject hours =
        shift ? hoursColumnsOf(shift->hours)
              : JsonObject{
                    {"start_time", Json()}, {"end_time", Json()}, {"pause_minutes", 0}, {"expected_work_minutes", 0}};
    return JsonObject{{"profile_id", member.agentProfileId},
                      {"display_name", member.displayName()},
                      {"date", day.toString(u"yyyy-MM-dd")},
                      {"shift_label", shift ? Json(shift->label) : Json()}}
        .setAll(hours);
}

// Checks the grant, then the context, then the dates, and only then gathers rows. A failure at any
// of these steps ends the call without a partial snapshot.
Json snapshot(Call& call) {
    JsonObject grant = reviewerGrant(call);
    // Both values must match the grant as it stands now. A client that still holds an earlier
    // context_revision is denied and has to fetch the context again.
    if (call["p_workspace_id"] != grant["workspace_id"] || call["p_context_revision"] != grant["context_revision"])
        deny("reviewer_context_changed");
    // fromString gives an invalid date for text that does not parse, and the test below catches
    // it. The month must be named by its first day: 2024-05-01 passes, 2024-05-15 is refused.
    const QDate month = QDate::fromString(call["p_month"].text(), u"yyyy-MM-dd");
    const QDate from = QDate::fromString(call["p_planning_for_date"].text(), u"yyyy-MM-dd");
    if (!month.isValid() || month.day() != 1 || !from.isValid()) refuse("22023", "invalid_reviewer_request");
    // An empty list means everyone the reviewer sees.
    const QStringList wanted = call["p_agent_profile_ids"].texts();

    const ReviewerSnapshotState& sections = call.state<ReviewerSnapshotState>();
    JsonArray metrics;
    JsonArray planning;
    for (const Member* member : reviewedMembers(call)) {
        // The wanted ids only narrow the reviewer's own members. An id from elsewhere matches
        // nobody and adds no row, without an error.
        if (!wanted.isEmpty() && !wanted.contains(member->agentProfileId)) continue;
        // A section that is not ready holds no rows.
        if (sections.performance == u"ready") metrics.append(metricOf(call, *member));
        // The section's state is part of the loop condition, so a planning that is not ready adds
        // nothing. When it is ready, three members give 42 rows.
        for (int day = 0; sections.planning == u"ready" && day < kPlanningDays; ++day)
            planning.append(planningOf(call, *member, from.addDays(day)));
    }
    // Only echoed in both sections; no date or figure in this function is worked out with it.
    const Json zone = call["p_timezone"];
    // The grant's fields are copied from the record made at the start, so checked_at is the time
    // of the check itself and not of the end of the work.
    JsonObject answer{{"schema_version", "tempi.reviewer-snapshot.v1"},
                      {"allowed", true},
                      {"actor_user_uid", grant["actor_user_uid"]},
                      {"workspace_id", grant["workspace_id"]},
                      {"context_revision", grant["context_revision"]},
                      {"valid_until", grant["valid_until"]},
                      {"checked_at", grant["checked_at"]}};
    // The state is sent along with the rows so that a client can tell a section that is not ready
    // from one that is ready but empty.
    answer.set("performance", JsonObject{{"state", sections.performance},
                                         {"month", month.toString(u"yyyy-MM-dd")},
                                         {"timezone", zone},
                                         {"rows", metrics}});
    // end_date is the last day included, hence one less than the number of days.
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
