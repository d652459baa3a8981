// Teams, and the members that choosing a team or a member puts on screen.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

struct TempiWorkspaceTeam {
    static inline const QString kDefaultIconKey = u"groups"_s;
    static inline const QString kDefaultColorHex = u"#FF174D"_s;

    QString id;
    QString workspaceId;
    QString name;
    OptionalText description;
    bool isActive = true;
    int memberCount = 0;
    OptionalText systemKey; // "owners" marks the owners' team
    std::optional<QStringList> allowedProducts;
    QString applicationSummary;
    int revision = 0;
    QString iconKey = kDefaultIconKey;
    QString colorHex = kDefaultColorHex;

    static TempiWorkspaceTeam fromMap(const Json& row);
    bool operator==(const TempiWorkspaceTeam&) const = default;
};

// One entry of a workspace's member directory.
struct TempiWorkspaceMember {
    QString workspaceId;
    OptionalText memberId;
    OptionalText userUid;
    QString displayName;
    QString email;
    OptionalText teamId;
    OptionalText teamName;
    OptionalText roleInTeam;
    OptionalText accessProfile;
    OptionalText visibilityScope;
    bool isArchived = false;
    bool effectiveEligible = true;
    OptionalText avatarUrl;
    OptionalText agentProfileId;
    bool isActive = true;
    QStringList teamIds;
    QStringList teamNames;

    static TempiWorkspaceMember fromMap(const Json& row);
    QStringList assignedTeamIds() const;
    QStringList assignedTeamNames() const;
    bool canChangeTeam() const;
    bool operator==(const TempiWorkspaceMember&) const = default;
};

// A team with its active, eligible, non-archived members.
struct TempiWorkspaceTeamGroup {
    TempiWorkspaceTeam team;
    QSet<QString> userUids;

    bool operator==(const TempiWorkspaceTeamGroup&) const = default;
};

// What the dashboard can be filtered by: a plain group, or a workspace team presented as one.
struct TempiGroupProfile {
    QString id;
    QString name;
    int memberCount = 0;
    std::optional<TempiWorkspaceTeamGroup> teamGroup;

    static TempiGroupProfile fromMap(const Json& row);
    static TempiGroupProfile of(const TempiWorkspaceTeamGroup& group);
    JsonObject toPayload() const;
    bool operator==(const TempiGroupProfile&) const = default;
};

// The teams and members that the signed-in user may see.
struct TempiVisibleTeamDirectory {
    QString scopeRevision;
    QList<TempiWorkspaceTeam> teams;
    QList<TempiWorkspaceMember> members;

    QList<TempiGroupProfile> teamGroups() const;
    bool operator==(const TempiVisibleTeamDirectory&) const = default;
};

/// The first team of the list with that id.
std::optional<TempiWorkspaceTeam> tempiTeamById(const QList<TempiWorkspaceTeam>& teams, const OptionalText& id);

std::optional<TempiWorkspaceTeamGroup> tempiSelectedWorkspaceTeam(const QList<TempiGroupProfile>& groups,
                                                                  const OptionalText& teamId);

// In both, nothing means everybody and an empty set nobody.
std::optional<QSet<QString>> tempiWorkspaceTeamUserUids(const QList<TempiGroupProfile>& groups,
                                                        const OptionalText& teamId);
std::optional<QSet<QString>> tempiWorkspaceDisplayUserUids(const QList<TempiGroupProfile>& groups,
                                                           const OptionalText& teamId, const OptionalText& userUid);

} // namespace tempi
