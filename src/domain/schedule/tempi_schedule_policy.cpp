/*
 * Reads a workspace's schedule policy and its per-employee overrides from backend rows, and writes
 * them back as payloads. The bundle's fromMap is the outermost reader: it builds the policy,
 * settles the right to edit, then reads the overrides. In a policy the timezone is resolved on the
 * way in and on the way out, while an override keeps an absent value absent. Both directions use
 * the same keys, so a renamed key must be changed in both.
 */
#include "domain/schedule/tempi_schedule_policy.h"

#include "domain/schedule/tempi_weekdays.h"
#include "domain/zones/tempi_timezones.h"

namespace tempi {

// Monday to Friday are Qt's day numbers 1 to 5. The hours, tolerances and dates keep the defaults
// of their members, and the timezone comes from the same resolver that fromMap uses.
TempiWorkspaceSchedulePolicy TempiWorkspaceSchedulePolicy::defaultForWorkspace(const QString& workspaceId,
                                                                               bool canEdit) {
    return {
        .workspaceId = workspaceId,
        .timezone = tempiResolveTimezone(std::nullopt),
        .activeDays = {Qt::Monday, Qt::Tuesday, Qt::Wednesday, Qt::Thursday, Qt::Friday},
        .canEdit = canEdit,
    };
}

// The optional readers keep a tolerance that was not sent apart from one of 0 minutes.
TempiWorkspaceSchedulePolicy TempiWorkspaceSchedulePolicy::fromMap(const Json& row) {
    return {
        .workspaceId = row["workspace_id"].text(),
        .ownerUserId = row["owner_user_id"].optText(),
        .ownerWorkspaceId = row["owner_workspace_id"].optText(),
        .timezone = tempiResolveTimezone(row["timezone"].optText()),
        .activeDays = tempiWeekdaysFrom(row["active_days"]),
        .workStart = tempiTimeOfDayFrom(row["work_start_time_local"]),
        .workEnd = tempiTimeOfDayFrom(row["work_end_time_local"]),
        .lateToleranceMinutes = row["late_tolerance_minutes"].optInteger(),
        .earlyLeaveToleranceMinutes = row["early_leave_tolerance_minutes"].optInteger(),
        .minimumProductiveMinutes = row["minimum_productive_minutes_optional"].optInteger(),
        .lunchBreakStart = tempiTimeOfDayFrom(row["lunch_break_start_optional"]),
        .lunchBreakEnd = tempiTimeOfDayFrom(row["lunch_break_end_optional"]),
        .enabled = row["policy_enabled"].flag(),
        .effectiveFrom = row["effective_from"].optDate(),
        .effectiveTo = row["effective_to"].optDate(),
        .createdBy = row["created_by"].optText(),
        .updatedBy = row["updated_by"].optText(),
        .createdAt = row["created_at"].optInstant(),
        .updatedAt = row["updated_at"].optInstant(),
        .canEdit = row["can_edit"].flag(),
    };
}

// Leaves out the created and updated fields and canEdit, which fromMap reads, so a payload is not
// a full copy of the row. The timezone is resolved again because the field can be set without
// going through fromMap.
JsonObject TempiWorkspaceSchedulePolicy::toPayload() const {
    return {
        {"workspace_id", workspaceId},
        {"owner_user_id", ownerUserId},
        {"owner_workspace_id", ownerWorkspaceId},
        {"timezone", tempiResolveTimezone(timezone)},
        {"active_days", activeDays},
        {"work_start_time_local", workStart},
        {"work_end_time_local", workEnd},
        {"late_tolerance_minutes", lateToleranceMinutes},
        {"early_leave_tolerance_minutes", earlyLeaveToleranceMinutes},
        {"minimum_productive_minutes_optional", minimumProductiveMinutes},
        {"lunch_break_start_optional", lunchBreakStart},
        {"lunch_break_end_optional", lunchBreakEnd},
        {"policy_enabled", enabled},
        {"effective_from", effectiveFrom},
        {"effective_to", effectiveTo},
    };
}

// Reads one employee's exceptions. Values that were not set must stay unset, so that they can be
// told from a real choice.
TempiEmployeeScheduleOverride TempiEmployeeScheduleOverride::fromMap(const Json& row) {
    // An empty list of days is stored as nullopt further down: it means that the override names no
    // days, not that the employee works on none.
    const QList<int> days = tempiWeekdaysFrom(row["override_active_days"]);
    // Normalized only if present. Running an absent zone through the resolver, as the policy does,
    // would turn "no override" into a definite zone.
    const OptionalText zone = row["override_timezone"].optText();
    return {
        .workspaceId = row["workspace_id"].text(),
        .employeeId = row["employee_id"].optText(),
        .employeeUserId = row["employee_user_id"].optText(),
        .start = tempiTimeOfDayFrom(row["override_start_time_local"]),
        .end = tempiTimeOfDayFrom(row["override_end_time_local"]),
        .lateToleranceMinutes = row["override_late_tolerance_minutes"].optInteger(),
        .earlyLeaveToleranceMinutes = row["override_early_leave_tolerance_minutes"].optInteger(),
        .activeDays = days.isEmpty() ? std::nullopt : std::optional(days),
        .timezone = zone ? OptionalText(tempiNormalizeTimezone(zone)) : std::nullopt,
        .enabled = row["override_enabled"].flag(),
        .effectiveFrom = row["effective_from"].optDate(),
        .effectiveTo = row["effective_to"].optDate(),
        .createdBy = row["created_by"].optText(),
        .updatedBy = row["updated_by"].optText(),
        .createdAt = row["created_at"].optInstant(),
        .updatedAt = row["updated_at"].optInstant(),
    };
}

// The timezone and days go out as they are held, without the resolving that the policy's payload
// does, so an unset value is not replaced by a default.
JsonObject TempiEmployeeScheduleOverride::toPayload() const {
    return {
        {"workspace_id", workspaceId},
        {"employee_id", employeeId},
        {"employee_user_id", employeeUserId},
        {"override_start_time_local", start},
        {"override_end_time_local", end},
        {"override_late_tolerance_minutes", lateToleranceMinutes},
        {"override_early_leave_tolerance_minutes", earlyLeaveToleranceMinutes},
        {"override_active_days", activeDays},
        {"override_timezone", timezone},
        {"override_enabled", enabled},
        {"effective_from", effectiveFrom},
        {"effective_to", effectiveTo},
    };
}

// Accepts two shapes: an answer with the policy nested under "policy", or a row that is the policy
// itself.
TempiWorkspaceScheduleBundle TempiWorkspaceScheduleBundle::fromMap(const Json& row) {
    auto policy = TempiWorkspaceSchedulePolicy::fromMap(row["policy"].isObject() ? row["policy"] : row);
    // The outer can_edit wins, and the policy's own value is the fallback. This has to come before
    // the bundle is built, which copies the settled flag into both places so that they agree.
    policy.canEdit = row["can_edit"].flag(policy.canEdit);
    return {
        .policy = policy,
        .overrides = row["overrides"].rows(TempiEmployeeScheduleOverride::fromMap),
        .canEdit = policy.canEdit,
    };
}

} // namespace tempi
