#include "data/tempi_team_directory.h"

#include "access/tempi_access_caches.h"
#include "data/api/tempi_rpc.h"

#include <map>
#include <tuple>

namespace tempi {

namespace {

struct DirectoryRequests {
    // The revision keeps a read that follows a change of access from joining one that began before it.
    using Key = std::tuple<QString /*actor*/, QString /*workspace*/, int /*access revision*/>;
    std::map<Key, Future<Json>> running;
};

Future<Json> sharedRequest(const std::shared_ptr<BackendClient>& client, const QString& actor,
                           const QString& workspaceId) {
    auto& running = client->sideState<DirectoryRequests>().running;
    const DirectoryRequests::Key key{actor, workspaceId, TempiScopedAccessCacheRevision::currentFor(workspaceId)};
    if (const auto found = running.find(key); found != running.end()) return found->second;

    const auto request = TempiRpc::call(client, u"rpc_visible_team_directory_v1"_s, {{"p_workspace_id", workspaceId}});
    running.emplace(key, request);
    request.whenDone(client->whileAlive([&running, key] { running.erase(key); }));
    return request;
}

bool answersFor(const Json& answer, const QString& actor, const QString& workspaceId) {
    return answer["actor_user_uid"] == actor && answer["workspace_id"] == workspaceId &&
           nonEmpty(answer["scope_revision"].ifString()) &&
           isOneOf(answer["mode"].text(), {u"all", u"team", u"self"}) && answer["teams"].isArray() &&
           answer["members"].isArray();
}

} // namespace

Future<TempiVisibleTeamDirectory> tempiReadVisibleTeamDirectory(std::shared_ptr<BackendClient> client,
                                                                QString workspaceId) {
    const OptionalText actor = client->userId();
    if (!actor) throw StateError(u"tempi_team_actor_required"_s);
    const Json answer = co_await sharedRequest(client, *actor, workspaceId);
    if (client->userId() != actor || !answersFor(answer, *actor, workspaceId))
        throw StateError(u"tempi_team_scope_mismatch"_s);

    auto teams = answer["teams"].rows(TempiWorkspaceTeam::fromMap);
    teams.removeIf([](const TempiWorkspaceTeam& team) { return !team.isActive; });
    co_return TempiVisibleTeamDirectory{
        .scopeRevision = answer["scope_revision"].asString(),
        .teams = teams,
        .members = answer["members"].rows(TempiWorkspaceMember::fromMap),
    };
}

Future<QList<TempiGroupProfile>> tempiLoadWorkspaceTeamGroups(std::shared_ptr<BackendClient> client,
                                                              QString workspaceId) {
    co_return (co_await tempiReadVisibleTeamDirectory(client, workspaceId)).teamGroups();
}

} // namespace tempi
