/*
 * Turns call parameters into checked members, day ranges and numbers, and builds JSON columns that
 * several answers can share. Member lookups all pass through `workspaceMember`; `paidMember` adds
 * the pay check after it, so a caller who may not see the member gets the member refusal first.
 * Unsuitable input is refused, not corrected, and nothing here changes the company.
 */
#include "sandbox/procedures/management.h"

#include "core/numbers.h"
#include "core/text.h"
#include "sandbox/procedures/periods.h"

namespace tempi::sandbox {

Member& workspaceMember(const Call& call, const Json& reference) {
    Member* member = call.company().findMember(reference.text());
    // An unknown member, one of another workspace and one the caller may not see are refused
    // alike, so the answer doesn't reveal which it was.
    if (!member || member->workspaceId != call.workspace().id || !call.company().maySee(call.user(), *member))
        deny("member_access_denied");
    return *member;
}

Member& paidMember(const Call& call, const Json& reference) {
    Member& member = workspaceMember(call, reference);
    if (!call.company().maySeePay(call.user(), member)) deny("pay_access_denied");
    return member;
}

Member& memberOfWorkspace(const Call& call, JsonKey parameter) {
    return workspaceMember(call, call[parameter]);
}

JsonObject agentColumnsOf(const Member& member) {
    return {{"agent_profile_id", member.agentProfileId},
            {"display_label", member.displayName()},
            {"agent_code", member.agentCode}};
}

JsonObject envelopeOf(const Call& call) {
    return {{"workspace_id", call.workspace().id}, {"can_edit", call.user().isOwner()}};
}

QDate todayIn(const Workspace& workspace) {
    return dayOf(presentMinute(), workspace.timezone);
}

JsonObject hoursColumnsOf(const ShiftHours& hours) {
    // Minute 750 of the day becomes "12:30:00".
    const auto timeOf = [](int minute) { return u"%1:%2:00"_s.arg(padded(minute / 60), padded(minute % 60)); };
    return {{"start_time", timeOf(hours.startMinute)},
            {"end_time", timeOf(hours.endMinute)},
            {"pause_minutes", hours.pauseMinutes},
            {"expected_work_minutes", hours.workMinutes()}};
}

DateRange filteredDays(const Call& call) {
    const QDate today = todayIn(call.workspace());
    // Today counts as one of the thirty days: on 30 June the range runs from 1 June to 30 June.
    if (call["p_filter"] == "30d") return {today.addDays(-29), today};
    if (call["p_filter"] == "current_month") return DateRange::monthOf(today);
    if (call["p_filter"] != "custom") refuse("22023", "invalid_filter");
    return datesOf(call);
}

double numberWithin(const Json& value, double low, double high) {
    const double number = value.asNumber();
    if (number < low || number > high) refuse("22023", "value_out_of_range");
    return number;
}

} // namespace tempi::sandbox
