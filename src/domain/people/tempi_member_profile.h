// A member: an account in a workspace, with its tracking settings and its place in a team.
#pragma once

#include "core/json.h"
#include "core/text.h"
#include "domain/zones/tempi_timezones.h"

namespace tempi {

struct TempiMemberProfile {
    static constexpr int kDefaultMinutesPerDay = 480;

    QString userUid;
    OptionalText workspaceId;
    OptionalText displayName;
    OptionalText email;
    OptionalText primaryGroupId;
    OptionalText groupName;
    std::optional<int> groupExportId;
    bool roleEligible = false;
    bool tempiEligible = false;
    bool effectiveEligible = false;
    bool trackingEnabled = false;
    bool agentSuspended = false;
    OptionalText suspensionReason;
    QList<int> workdays;
    QList<int> trackingDays;
    OptionalText workStartTime;
    OptionalText workEndTime;
    int minimumMinutesPerDay = kDefaultMinutesPerDay;
    bool flexibleHours = false;
    OptionalText shiftTemplateId;
    OptionalText shiftName;
    std::optional<int> exportMemberId;
    bool benchmarkIncluded = false;
    QString timezone = kTempiDefaultTimezone;
    OptionalText notes;
    OptionalText avatarUrl;
    std::optional<Instant> lastSeenAt;
    OptionalText onlineStatus;
    bool isOnline = false;
    OptionalText memberId;
    OptionalText agentProfileId;
    OptionalText teamId;
    OptionalText teamName;
    OptionalText roleInTeam;
    OptionalText accessProfile;
    OptionalText visibilityScope;
    bool isArchived = false;

    static TempiMemberProfile fromMap(const Json& row);
    // The settings that a manager may change, without what the backend derives.
    JsonObject toPayload() const;
    bool operator==(const TempiMemberProfile&) const = default;
};

} // namespace tempi
