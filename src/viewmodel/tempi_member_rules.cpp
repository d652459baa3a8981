/*
 * Joins member rows and agent profiles into one list of people. tempiMergeAgentProfilesIntoMembers
 * gives both a key of workspace and user uid, lets the agent correct the member it matches, and
 * builds a member from each agent left over. takeAgentState holds the rules shared by both paths,
 * and a Standing sets the group under which an owner or employee appears. The other functions
 * label, sort, find and judge members, or decide who the principal owner is.
 */
#include "viewmodel/tempi_member_rules.h"

#include "core/literals.h"
#include "platform/deployment.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace tempi {
namespace {

/// The group under which a kind of person is listed.
struct Standing {
    QString groupId;
    QString groupName;
    QString shiftName;
    QString notes;

    // Overwrites all four, so a text that must last is set afterwards, as memberFromAgent does
    // with its notes.
    void applyTo(TempiMemberProfile& member) const {
        member.primaryGroupId = groupId;
        member.groupName = groupName;
        member.shiftName = shiftName;
        member.notes = notes;
    }
};

const Standing kPrincipalOwner{u"tempi-main-owner"_s, u"Propriétaire"_s, u"Propriétaire"_s,
                               u"profil propriétaire principal"_s};
const Standing kClientOwner{u"tempi-client-owners"_s, u"Propriétaires clients"_s, u"Propriétaire client"_s,
                            u"profil propriétaire client"_s};
const Standing kClientEmployee{u"tempi-client-employees"_s, u"Employés clients"_s, u"Employé client"_s,
                               u"profil agent"_s};

const QString kArchivedReason = u"archive"_s;
const QList<int> kMondayToSaturday{1, 2, 3, 4, 5, 6};

template <class T>
void fillIn(std::optional<T>& value, const std::optional<T>& fallback) {
    if (!value) value = fallback;
}

bool isOwnerLike(const TempiAgentProfile& agent) {
    // A run of spaces and hyphens counts as one underscore: client - owner is looked up as
    // client_owner.
    static const QRegularExpression kSeparators(u"[-\\s]+"_s);
    return isOneOf(normalized(agent.roleCode).replace(kSeparators, u"_"_s),
                   {u"owner", u"workspace_owner", u"client_owner", u"super_owner", u"ceo", u"founder", u"fondateur",
                    u"proprietaire", u"propriétaire"});
}

bool isSameUser(const QString& userUid, const OptionalText& other) {
    // A blank uid on the other side matches nobody, so an unknown principal owner gives nobody
    // that standing.
    return !isBlank(other) && normalized(userUid) == normalized(other);
}

const Standing& ownerStanding(const QString& userUid, const OptionalText& principalOwnerUid) {
    return isSameUser(userUid, principalOwnerUid) ? kPrincipalOwner : kClientOwner;
}

OptionalText mergeKey(const OptionalText& workspaceId, const OptionalText& userUid) {
    // The workspace is part of the key, so one person in two workspaces stays two entries. Without
    // a workspace or a real uid there is no key.
    if (isBlank(workspaceId) || !tempiIsRealUserUid(userUid)) return {};
    return normalized(workspaceId) + u'|' + normalized(userUid);
}

/// What an agent says of a member's eligibility and presence holds over the member's own row.
void takeAgentState(TempiMemberProfile& member, const TempiAgentProfile& agent) {
    // Eligibility is replaced, whereas tracking can only be switched off here and suspension only
    // on. For a suspended member with an active agent, both eligible flags become true but
    // agentSuspended stays true, and tempiMemberIsActive still says no.
    const bool active = agent.isActive && !agent.isArchived;
    member.tempiEligible = member.effectiveEligible = active;
    member.trackingEnabled &= active;
    member.agentSuspended |= !active;
    member.isOnline |= agent.isOnline;
    member.isArchived |= agent.isArchived;
    if (agent.isArchived) member.suspensionReason = kArchivedReason;
    if (!isBlank(agent.displayName)) member.displayName = agent.displayName;
    if (agent.avatarUrl) member.avatarUrl = agent.avatarUrl;
    if (agent.lastSeenAt) member.lastSeenAt = agent.lastSeenAt;
    if (agent.onlineStatus) member.onlineStatus = agent.onlineStatus;
    // These only fill gaps, while the name and presence above come from the agent whenever it has
    // them.
    fillIn(member.email, agent.email);
    fillIn(member.memberId, agent.memberId);
    fillIn(member.agentProfileId, {agent.agentProfileId});
}

TempiMemberProfile mergedWithAgent(TempiMemberProfile member, const TempiAgentProfile& agent,
                                   const OptionalText& principalOwnerUid) {
    // Set first, so that takeAgentState can replace it with the archive reason when the agent is
    // archived as well.
    if (!agent.isActive) member.suspensionReason = u"agent_inactive"_s;
    takeAgentState(member, agent);
    fillIn(member.primaryGroupId, {kClientEmployee.groupId});
    if (isOwnerLike(agent)) ownerStanding(member.userUid, principalOwnerUid).applyTo(member);
    return member;
}

TempiMemberProfile memberFromAgent(const TempiAgentProfile& agent, const OptionalText& principalOwnerUid) {
    const bool hasAccount = tempiIsRealUserUid(agent.userUid);
    // An agent without an account gets a made-up uid that is no UUID, so tempiMemberIsSelectable
    // refuses it.
    TempiMemberProfile member{.userUid = hasAccount ? trimmed(agent.userUid) : u"agent-profile:" + agent.agentProfileId,
                              .workspaceId = normalized(agent.workspaceId),
                              .roleEligible = true,
                              .trackingEnabled = true,
                              .workdays = kMondayToSaturday,
                              .trackingDays = kMondayToSaturday,
                              .flexibleHours = true,
                              .exportMemberId = 0};
    takeAgentState(member, agent);
    (isOwnerLike(agent) ? ownerStanding(member.userUid, principalOwnerUid) : kClientEmployee).applyTo(member);
    if (!hasAccount) member.notes = u"profil agent sans compte connecté"_s;
    return member;
}

QList<TempiAgentProfile> agentsWithWorkspace(const std::optional<TempiAgentProfilesResult>& result) {
    if (!result) return {};
    QList<TempiAgentProfile> agents = result->agents;
    // The answer's workspace stands in for one that an agent lacks. Agents still without one are
    // dropped, since the workspace is half of their key.
    for (auto& agent : agents) fillIn(agent.workspaceId, {result->workspaceId});
    agents.removeIf([](const TempiAgentProfile& agent) { return isBlank(agent.workspaceId); });
    return agents;
}

// An agent with an account gets the same form of key as a member row and can match it; others are
// told apart by their profile id.
QString agentKey(const TempiAgentProfile& agent) {
    return mergeKey(agent.workspaceId, agent.userUid)
        .value_or(normalized(agent.workspaceId) + u"|agent-profile:" + agent.agentProfileId);
}

} // namespace

bool tempiIsRealUserUid(const OptionalText& userUid) {
    return isUuid(trimmed(userUid));
}

bool tempiMemberIsActive(const TempiMemberProfile& member) {
    return !member.isArchived && member.tempiEligible && member.effectiveEligible && !member.agentSuspended;
}

bool tempiMemberIsSelectable(const TempiMemberProfile& member) {
    return tempiIsRealUserUid(member.userUid);
}

QString tempiMemberLabel(const TempiMemberProfile& member) {
    return member.displayName.value_or(member.email.value_or(member.userUid));
}

QList<TempiMemberProfile> tempiSortedMembers(const QList<TempiMemberProfile>& members) {
    // Each label is lowered once, where comparing lowered both of its labels at every step of the sort.
    struct Keyed {
        // Compared by character code, so accented letters come after z: émile sorts behind zoé.
        QString key;
        const TempiMemberProfile* member;
    };
    std::vector<Keyed> order;
    order.reserve(members.size());
    for (const TempiMemberProfile& member : members) order.push_back({tempiMemberLabel(member).toLower(), &member});
    // Equal labels keep their order: the members lie in it in memory.
    std::ranges::sort(
        order, [](const Keyed& a, const Keyed& b) { return a.key != b.key ? a.key < b.key : a.member < b.member; });
    QList<TempiMemberProfile> result;
    result.reserve(members.size());
    for (const Keyed& keyed : order) result.append(*keyed.member);
    return result;
}

std::optional<TempiMemberProfile> tempiFindMember(const QList<TempiMemberProfile>& members, const QString& userUid) {
    const auto found = std::ranges::find(members, userUid, &TempiMemberProfile::userUid);
    if (found == members.end()) return {};
    return *found;
}

QList<TempiMemberProfile> tempiMergeAgentProfilesIntoMembers(const std::optional<TempiAgentProfilesResult>& result,
                                                             const QList<TempiMemberProfile>& members,
                                                             const OptionalText& principalOwnerUid) {
    const QList<TempiAgentProfile> agents = agentsWithWorkspace(result);
    QStringList agentKeys;
    agentKeys.reserve(agents.size());
    // The first agent with a key wins. The pointers lead into agents, which is const and so stays
    // in place.
    QHash<QString, const TempiAgentProfile*> firstAgents;
    for (const auto& agent : agents)
        if (auto& first = firstAgents[agentKeys.emplace_back(agentKey(agent))]; !first) first = &agent;

    QSet<QString> listed;
    // Asking also records the key, so each key is taken once, whichever loop asks first.
    const auto isNew = [&](const QString& key) {
        const qsizetype before = listed.size();
        listed.insert(key);
        return listed.size() > before;
    };
    QList<TempiMemberProfile> merged;
    for (TempiMemberProfile member : members) {
        const auto key = mergeKey(member.workspaceId, member.userUid);
        // Rows without a key are left out, and of several rows with one key the first stays.
        if (!key || !isNew(*key)) continue;
        if (const auto* agent = firstAgents.value(*key))
            member = mergedWithAgent(member, *agent, principalOwnerUid);
        else if (isSameUser(member.userUid, principalOwnerUid))
            kPrincipalOwner.applyTo(member);
        merged.append(member);
    }
    // Members have claimed their keys by now. With members A and B and agents B, C and C, this
    // adds C once, and B was merged above.
    for (qsizetype index = 0; index < agents.size(); ++index)
        if (isNew(agentKeys[index])) merged.append(memberFromAgent(agents[index], principalOwnerUid));
    return tempiSortedMembers(merged);
}

TempiMemberProfile tempiPreserveMemberProfileScope(const TempiMemberProfile& previous, TempiMemberProfile saved) {
    using Profile = TempiMemberProfile;
    for (const auto field : {&Profile::workspaceId, &Profile::avatarUrl, &Profile::onlineStatus, &Profile::memberId,
                             &Profile::agentProfileId, &Profile::teamId, &Profile::teamName, &Profile::roleInTeam,
                             &Profile::accessProfile, &Profile::visibilityScope})
        fillIn(saved.*field, previous.*field);
    fillIn(saved.lastSeenAt, previous.lastSeenAt);
    // A plain bool cannot say that it is missing, so the old state holds whatever the answer says.
    saved.isArchived = previous.isArchived;
    return saved;
}

OptionalText tempiPrincipalOwnerUserUid(const TempiAccessScope& accessScope, const OptionalText& email,
                                        const OptionalText& userUid) {
    // An internal owner whose access source begins with legacy_ counts only if the e-mail address
    // matches. The blank test keeps two missing addresses from being equal.
    const bool byRole = accessScope.actor == TempiAccessActor::internalOwner &&
                        !normalized(accessScope.accessSource).startsWith(u"legacy_");
    const bool byAddress = !isBlank(email) && normalized(email) == normalized(deployment().principalOwnerEmail);
    return byRole || byAddress ? cleaned(userUid) : std::nullopt;
}

} // namespace tempi
