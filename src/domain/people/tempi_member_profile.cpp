/*
 * Carries a member's profile from a backend row to the payload that saves it. Reading takes in
 * more than writing sends: names, presence, team and access details come with the row but are not
 * written back. The keys are spelled out on both sides, so a new field that is to be saved must be
 * added to both functions.
 */
#include "domain/people/tempi_member_profile.h"

#include "domain/schedule/tempi_weekdays.h"

namespace tempi {

// The initializers must keep the order of the struct's fields. Minutes per day and the time zone
// have defaults, so a row without them gives a profile that looks the same as one that states
// them. Work days and tracking days are two separate lists, read by the same function. For the
// photo, four keys are tried in the order given.
TempiMemberProfile TempiMemberProfile::fromMap(const Json& row) {
    return {
        .userUid = row["user_uid"].text(),
        .workspaceId = row["workspace_id"].optText(),
        .displayName = row["display_name"].optText(),
        .email = row["email"].optText(),
        .primaryGroupId = row["primary_group_id"].optText(),
        .groupName = row["group_name"].optText(),
        .groupExportId = row["group_export_id"].optInteger(),
        .roleEligible = row["role_eligible"].flag(),
        .tempiEligible = row["tempi_eligible"].flag(),
        .effectiveEligible = row["effective_eligible"].flag(),
        .trackingEnabled = row["tracking_enabled"].flag(),
        .agentSuspended = row["agent_suspended"].flag(),
        .suspensionReason = row["suspension_reason"].optText(),
        .workdays = tempiWeekdaysFrom(row["workdays"]),
        .trackingDays = tempiWeekdaysFrom(row["tracking_days"]),
        .workStartTime = row["work_start_time"].optText(),
        .workEndTime = row["work_end_time"].optText(),
        .minimumMinutesPerDay = row["minimum_minutes_per_day"].integer(kDefaultMinutesPerDay),
        .flexibleHours = row["flexible_hours"].flag(),
        .shiftTemplateId = row["shift_template_id"].optText(),
        .shiftName = row["shift_name"].optText(),
        .exportMemberId = row["export_member_id"].optInteger(),
        .benchmarkIncluded = row["benchmark_included"].flag(),
        .timezone = row["timezone"].text(kTempiDefaultTimezone),
        .notes = row["notes"].optText(),
        .avatarUrl = firstCleaned({row["avatar_url"].optText(), row["profile_photo_url"].optText(),
                                   row["photo_url"].optText(), row["picture_url"].optText()}),
        .lastSeenAt = row["last_seen_at"].optInstant(),
        .onlineStatus = row["online_status"].optText(),
        .isOnline = row["is_online"].flag(),
        .memberId = row["member_id"].optText(),
        .agentProfileId = row["agent_profile_id"].optText(),
        .teamId = row["team_id"].optText(),
        .teamName = row["team_name"].optText(),
        .roleInTeam = row["role_in_team"].optText(),
        .accessProfile = row["access_profile"].optText(),
        .visibilityScope = row["visibility_scope"].optText(),
        .isArchived = row["is_archived"].flag(),
    };
}

// Sends the editable part only. The group and the shift go by their ids, without the names read
// beside them, and role_eligible and effective_eligible are left out, unlike tempi_eligible.
// Defaults filled in by fromMap are sent like any other value: a row without a time zone, read and
// then saved, writes kTempiDefaultTimezone.
JsonObject TempiMemberProfile::toPayload() const {
    return {
        {"user_uid", userUid},
        {"workspace_id", workspaceId},
        {"display_name", displayName},
        {"primary_group_id", primaryGroupId},
        {"tempi_eligible", tempiEligible},
        {"tracking_enabled", trackingEnabled},
        {"agent_suspended", agentSuspended},
        {"suspension_reason", suspensionReason},
        {"workdays", workdays},
        {"tracking_days", trackingDays},
        {"work_start_time", workStartTime},
        {"work_end_time", workEndTime},
        {"minimum_minutes_per_day", minimumMinutesPerDay},
        {"flexible_hours", flexibleHours},
        {"shift_template_id", shiftTemplateId},
        {"export_member_id", exportMemberId},
        {"benchmark_included", benchmarkIncluded},
        {"timezone", timezone},
        {"notes", notes},
    };
}

} // namespace tempi
