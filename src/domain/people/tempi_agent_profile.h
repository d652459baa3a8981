// An agent: a person on a workspace's roster and payroll, who may not have an account yet.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

struct TempiAgentProfile {
    QString agentProfileId;
    OptionalText workspaceId;
    OptionalText memberId;
    OptionalText userUid;
    OptionalText email;
    QString displayName;
    QString displayLabel;
    QString displayFirstName;
    QString civility; // "M", "Mme" or empty
    OptionalText agentCode;
    OptionalText avatarUrl;
    QString roleCode;
    std::optional<double> salaryFcfa;
    std::optional<double> salaryEurEstimate;
    std::optional<double> salaryThresholdNote;
    OptionalText billRef;
    OptionalText auteurInvozaAlias;
    std::optional<int> publicNameRevision;
    std::optional<int> addOrder;
    std::optional<Instant> lastSeenAt;
    OptionalText onlineStatus;
    OptionalText devicePlatform;
    QStringList devicePlatforms;
    bool isOnline = false;
    bool trackingActive = false;
    bool isActive = false;
    bool isArchived = false;

    static TempiAgentProfile fromMap(const Json& row);
    bool operator==(const TempiAgentProfile&) const = default;
};

struct TempiAgentProfilesResult {
    QString workspaceId;
    OptionalText workspaceName;
    bool canEdit = false;
    QList<TempiAgentProfile> agents;

    static TempiAgentProfilesResult fromMap(const Json& answer);
    /// Whether an answer is a roster at all: an object that names its workspace and lists its agents, none at
    /// times. Anything else read as one would be an empty roster of no workspace.
    static bool isRoster(const Json& answer);
    bool operator==(const TempiAgentProfilesResult&) const = default;
};

} // namespace tempi
