#include "viewmodel/tempi_agents_roster.h"

namespace tempi {

std::shared_ptr<TempiAgentProfilesCache> tempiAgentProfilesCache(std::shared_ptr<TempiPageDataCache> cache,
                                                                 const TempiScopedCacheKey& key) {
    return tempiPanelCacheController<TempiAgentProfilesResult>(std::move(cache), key);
}

void tempiInvalidateAgentProfileReads(TempiPageDataCache& cache, const TempiScopedCacheKey& key,
                                      TempiAgentProfilesCache& controller) {
    controller.cancel();
    cache.invalidateKey(key.forPage(TempiPageId::agents, {{u"profile_scope"_s, u"workspace_agents"_s}}));
}

std::optional<TempiAgentProfilesResult> tempiResolveAgentProfilesRefresh(const TempiAgentProfilesRefresh& refresh) {
    const auto& [silent, previous, fetched] = refresh;
    if (!fetched) return previous;
    if (!silent || !previous) return fetched;
    if (previous->workspaceId != fetched->workspaceId) return fetched;
    if (!previous->agents.isEmpty() && fetched->agents.isEmpty()) return previous;
    return fetched;
}

QList<TempiAgentProfile> tempiVisibleAgentsForWorkspace(const QList<TempiAgentProfile>& agents) {
    return agents;
}

QList<TempiAgentProfile> tempiFilterAgentsBySelectedUser(const QList<TempiAgentProfile>& agents,
                                                         const OptionalText& selectedUserUid) {
    const QString wanted = normalized(selectedUserUid);
    if (wanted.isEmpty()) return agents;
    QList<TempiAgentProfile> kept;
    for (const TempiAgentProfile& agent : agents)
        if (normalized(agent.userUid) == wanted) kept.append(agent);
    return kept;
}

QList<TempiAgentProfile> tempiAgentsForWorkspace(const std::optional<TempiAgentProfilesResult>& result,
                                                 const TempiAgentsSelection& selection) {
    QList<TempiAgentProfile> agents = tempiFilterAgentsBySelectedUser(
        tempiVisibleAgentsForWorkspace(result ? result->agents : QList<TempiAgentProfile>()),
        selection.selectedUserUid);
    if (selection.teamUserUids)
        agents.removeIf([&](const TempiAgentProfile& agent) {
            return !agent.userUid || !selection.teamUserUids->contains(*agent.userUid);
        });
    return agents;
}

OptionalText tempiOpenInitialAgentProfile(const TempiInitialAgentRequest& request,
                                          const std::function<void(const TempiAgentProfile&)>& open) {
    const OptionalText requested = cleaned(request.requestedId);
    if (!requested || requested == request.lastOpenedId) return request.lastOpenedId;
    for (const TempiAgentProfile& agent : tempiFilterAgentsBySelectedUser(request.agents, request.selectedUserUid)) {
        if (agent.agentProfileId != *requested) continue;
        open(agent);
        return requested;
    }
    return request.lastOpenedId;
}

} // namespace tempi
