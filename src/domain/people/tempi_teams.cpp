/*
 * Builds teams and members from backend rows, then works out whose data a choice of team or member
 * shows. TempiVisibleTeamDirectory::teamGroups joins the two lists into groups, and the free
 * functions at the end look a team up in those groups and reduce it to a set of user uids. In
 * those sets the difference between none and empty matters throughout: none lifts the filter,
 * empty matches nobody.
 */
#include "domain/people/tempi_teams.h"

#include "domain/people/tempi_person_name.h"

#include <QHash>

#include <algorithm>

namespace tempi {

namespace {

// The list wins whenever it has an entry; the single value only stands in for an empty list. With
// {"a", "b"} and "c" the result is {"a", "b"}; with an empty list and "c" it is {"c"}.
QStringList allOrOnly(const QStringList& all, const OptionalText& only) {
    return all.isEmpty() && only ? QStringList{*only} : all;
}

} // namespace

TempiWorkspaceTeam TempiWorkspaceTeam::fromMap(const Json& row) {
    // A null product list stays none, distinct from an empty list, so callers can tell "not
    // stated" from "no product".
    const Json& products = row["allowed_products"];
    return {
        .id = row.firstOf({"id", "team_id"}).text(),
        .workspaceId = row["workspace_id"].text(),
        .name = row.firstOf({"name", "team_name"}).text(),
        .description = row["description"].optText(),
        .isActive = row["is_active"].flag(true),
        .memberCount = row["member_count"].integer(),
        .systemKey = row["system_key"].optText(),
        .allowedProducts = products.isNull() ? std::nullopt : std::optional(products.texts()),
        .applicationSummary = row["application_summary"].text(),
        .revision = row["revision"].integer(),
        .iconKey = row["icon_key"].text(kDefaultIconKey),
        .colorHex = row["color_hex"].text(kDefaultColorHex),
    };
}

// Missing flags lean towards a usable member: active and eligible default to true, archived to
// false. The name goes through tempiPersonDisplayName, so it is never blank as long as the
// fallback is not.
TempiWorkspaceMember TempiWorkspaceMember::fromMap(const Json& row) {
    return {
        .workspaceId = row["workspace_id"].text(),
        .memberId = row["member_id"].optText(),
        .userUid = row["user_uid"].optText(),
        .displayName = tempiPersonDisplayName(row["display_name"].optText()),
        .email = row["email"].text(),
        .teamId = row["team_id"].optText(),
        .teamName = row["team_name"].optText(),
        .roleInTeam = row["role_in_team"].optText(),
        .accessProfile = row["access_profile"].optText(),
        .visibilityScope = row["visibility_scope"].optText(),
        .isArchived = row["is_archived"].flag(),
        .effectiveEligible = row["effective_eligible"].flag(true),
        .avatarUrl = row["avatar_url"].optText(),
        .agentProfileId = row["agent_profile_id"].optText(),
        .isActive = row["is_active"].flag(true),
        .teamIds = row["team_ids"].texts(),
        .teamNames = row["team_names"].texts(),
    };
}

QStringList TempiWorkspaceMember::assignedTeamIds() const {
    return allOrOnly(teamIds, teamId);
}
QStringList TempiWorkspaceMember::assignedTeamNames() const {
    return allOrOnly(teamNames, teamName);
}

// Stricter than being listed: the member must have both a member id and a user uid, as well as
// being eligible and not archived.
bool TempiWorkspaceMember::canChangeTeam() const {
    return !isArchived && effectiveEligible && !isBlank(memberId) && !isBlank(userUid);
}

// teamGroup stays none here, which is what marks a plain group and makes
// tempiSelectedWorkspaceTeam pass over it.
TempiGroupProfile TempiGroupProfile::fromMap(const Json& row) {
    return {.id = row["id"].text(), .name = row["name"].text(), .memberCount = row["member_count"].integer()};
}

// memberCount is the team's own figure, not the size of userUids, so the two can differ when some
// members are inactive, archived or ineligible.
TempiGroupProfile TempiGroupProfile::of(const TempiWorkspaceTeamGroup& group) {
    return {.id = group.team.id, .name = group.team.name, .memberCount = group.team.memberCount, .teamGroup = group};
}

JsonObject TempiGroupProfile::toPayload() const {
    return {{"id", cleaned(id)}, {"name", name}};
}

// First gathers the uids by team, then walks the teams, so the groups keep the order of teams. A
// member assigned to t1 and t2 appears in both groups, and the sets absorb duplicates. A team
// without retained members still gets a group, with an empty set; an assignment to a team outside
// the list is dropped.
QList<TempiGroupProfile> TempiVisibleTeamDirectory::teamGroups() const {
    QHash<QString, QSet<QString>> uidsByTeam;
    for (const TempiWorkspaceMember& member : members) {
        if (!member.userUid || !member.isActive || !member.effectiveEligible || member.isArchived) continue;
        for (const QString& teamId : member.assignedTeamIds()) uidsByTeam[teamId].insert(*member.userUid);
    }
    QList<TempiGroupProfile> groups;
    for (const TempiWorkspaceTeam& team : teams)
        groups.append(TempiGroupProfile::of({team, uidsByTeam.value(team.id)}));
    return groups;
}

// An absent id matches no team, not even one whose own id is empty. The result is a copy,
// independent of the list.
std::optional<TempiWorkspaceTeam> tempiTeamById(const QList<TempiWorkspaceTeam>& teams, const OptionalText& id) {
    const auto found = std::ranges::find_if(teams, [&](const auto& team) { return team.id == id; });
    return found == teams.end() ? std::nullopt : std::optional(*found);
}

std::optional<TempiWorkspaceTeamGroup> tempiSelectedWorkspaceTeam(const QList<TempiGroupProfile>& groups,
                                                                  const OptionalText& teamId) {
    for (const TempiGroupProfile& group : groups)
        if (group.teamGroup && group.id == teamId) return group.teamGroup;
    return std::nullopt;
}

std::optional<QSet<QString>> tempiWorkspaceTeamUserUids(const QList<TempiGroupProfile>& groups,
                                                        const OptionalText& teamId) {
    if (isBlank(teamId)) return std::nullopt;
    const auto group = tempiSelectedWorkspaceTeam(groups, teamId);
    // A team id that finds no group gives an empty set, not none: a stale choice shows nobody
    // rather than everybody.
    return group ? group->userUids : QSet<QString>();
}

// Narrows the team's set to the chosen member. With team {a, b}, choosing b gives {b} and choosing
// c gives an empty set; without a team, choosing c gives {c}. With no member chosen, the team's
// answer passes through unchanged, none included.
std::optional<QSet<QString>> tempiWorkspaceDisplayUserUids(const QList<TempiGroupProfile>& groups,
                                                           const OptionalText& teamId, const OptionalText& userUid) {
    const auto team = tempiWorkspaceTeamUserUids(groups, teamId);
    if (isBlank(userUid)) return team;
    return !team || team->contains(*userUid) ? QSet<QString>{*userUid} : QSet<QString>();
}

} // namespace tempi
