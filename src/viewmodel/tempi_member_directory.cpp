/*
 * Loads the people of one workspace and holds them for one scope at a time.
 * tempiLoadMemberDirectory fetches members and agents and merges them; TempiMemberDirectoryLoader
 * runs a load through its Owner and keeps the result in state_ next to the scope's identity. Apart
 * from hasFreshDirectoryFor, its queries pass through observe, which empties that state when the
 * identity differs. generation_ keeps an overtaken load from writing to it.
 */
#include "viewmodel/tempi_member_directory.h"

#include "core/literals.h"
#include "core/log.h"
#include "data/api/tempi_agent_profiles_api.h"
#include "data/api/tempi_control_center_api.h"
#include "viewmodel/tempi_dashboard_key.h"
#include "viewmodel/tempi_member_rules.h"

namespace tempi {
namespace {

constexpr QChar kUnitSeparator(31);

Future<QList<TempiGroupProfile>> teamsOrNone(Future<QList<TempiGroupProfile>> teams) {
    try {
        co_return co_await teams;
    } catch (const Error&) {
        co_return {};
    }
}

/// Without a right to the workspace, or for one person outside any workspace, the directory stays empty.
bool readsNobody(const TempiMemberDirectoryScope& scope) {
    return !scope.mayRead() || (scope.selfOnly && !scope.workspaceId);
}

} // namespace

QString TempiMemberDirectoryScope::identity() const {
    // An absent value becomes a word, so that it differs from an empty one.
    const auto text = [](const OptionalText& value) { return value.value_or(u"null"_s); };
    const QStringList viewer{text(authUserId), text(workspaceId), tempiFlagText(selfOnly), role, accessMode};
    const QStringList rights{tempiFlagText(supportMode), tempiFlagText(canView), tempiFlagText(canManage),
                             QString::number(accessRevision), text(principalOwnerUid)};
    // The separator keeps neighbouring fields apart: without it, ab and c would read the same as a
    // and bc.
    return (viewer + rights).join(kUnitSeparator);
}

bool TempiMemberDirectoryScope::canSelectWorkspaceTeam(const OptionalText& personUid) const {
    return mayRead() && canManage && nonEmpty(workspaceId) && isBlank(personUid);
}

Future<QList<TempiGroupProfile>>
TempiMemberDirectoryScope::loadSelectableTeamsForPerson(const Task<QList<TempiGroupProfile>>& loadTeams,
                                                        const OptionalText& personUid) const {
    return canSelectWorkspaceTeam(personUid) ? teamsOrNone(loadTeams()) : Future<QList<TempiGroupProfile>>::ready();
}

Future<QList<TempiMemberProfile>> tempiLoadMemberDirectory(std::shared_ptr<TempiApi> api,
                                                           TempiMemberDirectoryScope scope) {
    if (readsNobody(scope)) co_return {};
    const auto members = TempiControlCenterRepository::fetchMemberDirectory(
        api, {.workspaceId = scope.workspaceId, .selfOnly = scope.selfOnly});
    const auto agents = TempiAgentProfilesRepository::fetchAgentProfiles(api, {.workspaceId = scope.workspaceId});
    co_await all(members, agents);
    co_return tempiResolveMemberDirectory(scope, members.result(), agents.result());
}

QList<TempiMemberProfile> tempiResolveMemberDirectory(const TempiMemberDirectoryScope& scope,
                                                      const QList<TempiMemberProfile>& members,
                                                      const std::optional<TempiAgentProfilesResult>& agents) {
    if (readsNobody(scope)) return {};
    auto merged = tempiMergeAgentProfilesIntoMembers(agents, members, scope.principalOwnerUid);
    if (scope.workspaceId)
        merged.removeIf([&](const auto& member) { return trimmed(member.workspaceId) != scope.workspaceId; });
    return merged;
}

// Replaces the members only: a load that is running goes on, and overwrites them if it succeeds.
void TempiMemberDirectoryLoader::storeFor(const Scope& scope, const Members& members) {
    observe(scope).members = scope.mayRead() ? members : Members();
}

void TempiMemberDirectoryLoader::invalidate() {
    // Clearing the state does not stop a running load; the new generation makes run drop its
    // outcome without a notification.
    generation_.invalidate();
    state_ = {};
}

Future<> TempiMemberDirectoryLoader::refresh(Owner owner) {
    const Scope scope = owner.scopeOf();
    // A second caller shares the running load, and its own owner is not used for it.
    if (observe(scope).pending) return *state_.pending;
    auto load = Future<>::ready();
    if (scope.mayRead()) {
        state_.fresh = state_.failed = false;
        state_.pending = load = run(owner, scope);
    } else {
        // Nothing is loaded without the right to read, yet the state counts as settled, so that
        // nobody goes on waiting.
        state_.settled = true;
    }
    owner.notify();
    return load;
}

TempiMemberDirectoryLoader::State& TempiMemberDirectoryLoader::observe(const Scope& scope) {
    if (const QString identity = scope.identity(); identity != state_.identity) {
        invalidate();
        state_.identity = identity;
    }
    return state_;
}

Future<> TempiMemberDirectoryLoader::run(Owner owner, Scope scope) {
    const auto turn = generation_.next();
    // settle turns a failure into a value, which lets refresh promise never to fail.
    const auto outcome = co_await settle(owner.load(scope));
    if (!turn.isLatest()) co_return;

    state_.pending.reset();
    state_.settled = true;
    // The owner may have moved to another scope without anything having called observe since. The
    // result would then belong to the old scope, so it is dropped; the owner is still notified.
    if (owner.scopeOf().identity() != scope.identity()) {
        invalidate();
    } else if (outcome.ok()) {
        state_.members = outcome.value();
        state_.fresh = true;
    } else {
        state_.failed = true;
        debugLog(u"[TEMPI][VM] member directory: " + outcome.failure().kind());
    }
    owner.notify();
}

} // namespace tempi
