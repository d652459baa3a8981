// A workspace's standard working hours, and the exceptions made for single employees.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

// Times of day are "HH:MM"; days are ISO weekdays.
struct TempiWorkspaceSchedulePolicy {
    QString workspaceId;
    OptionalText ownerUserId;
    OptionalText ownerWorkspaceId;
    QString timezone;
    // A plain list, so a missing value and a week without active days look the same here, unlike
    // in the employee override below.
    QList<int> activeDays;
    OptionalText workStart;
    OptionalText workEnd;
    std::optional<int> lateToleranceMinutes;
    std::optional<int> earlyLeaveToleranceMinutes;
    std::optional<int> minimumProductiveMinutes;
    OptionalText lunchBreakStart;
    OptionalText lunchBreakEnd;
    // A policy built without values is off, and its limits are absent rather than zero.
    bool enabled = false;
    std::optional<QDate> effectiveFrom;
    std::optional<QDate> effectiveTo;
    OptionalText createdBy;
    OptionalText updatedBy;
    std::optional<Instant> createdAt;
    std::optional<Instant> updatedAt;
    bool canEdit = false;

    static TempiWorkspaceSchedulePolicy defaultForWorkspace(const QString& workspaceId, bool canEdit);
    static TempiWorkspaceSchedulePolicy fromMap(const Json& row);
    JsonObject toPayload() const;
    // Compares every field, so two policies with the same hours still differ when only updatedAt
    // or canEdit does.
    bool operator==(const TempiWorkspaceSchedulePolicy&) const = default;
};

// What is absent follows the workspace's policy.
struct TempiEmployeeScheduleOverride {
    QString workspaceId;
    OptionalText employeeId;
    OptionalText employeeUserId;
    OptionalText start;
    OptionalText end;
    std::optional<int> lateToleranceMinutes;
    std::optional<int> earlyLeaveToleranceMinutes;
    // No value and an empty list are different states: the first leaves the days to the
    // workspace's policy, the second names no day.
    std::optional<QList<int>> activeDays;
    OptionalText timezone;
    bool enabled = false;
    std::optional<QDate> effectiveFrom;
    std::optional<QDate> effectiveTo;
    OptionalText createdBy;
    OptionalText updatedBy;
    std::optional<Instant> createdAt;
    std::optional<Instant> updatedAt;

    static TempiEmployeeScheduleOverride fromMap(const Json& row);
    JsonObject toPayload() const;
    bool operator==(const TempiEmployeeScheduleOverride&) const = default;
};

// Equality also depends on the order of the overrides: the same ones listed differently make an
// unequal bundle.
struct TempiWorkspaceScheduleBundle {
    TempiWorkspaceSchedulePolicy policy;
    QList<TempiEmployeeScheduleOverride> overrides;
    // Held beside policy.canEdit. Nothing in the type keeps the two equal, so code that changes
    // one must consider the other.
    bool canEdit = false;

    static TempiWorkspaceScheduleBundle fromMap(const Json& row);
    bool operator==(const TempiWorkspaceScheduleBundle&) const = default;
};

} // namespace tempi
