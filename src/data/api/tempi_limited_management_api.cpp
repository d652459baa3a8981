/*
 * Runs each write through a backend procedure and drops the workspace's access caches only after a
 * confirming answer. A failed call or an unexpected answer throws first and leaves the caches
 * alone.
 */
#include "data/api/tempi_limited_management_api.h"

#include "access/tempi_access_caches.h"

namespace tempi {

namespace TempiLimitedManagementSupabaseService {

Future<> changeTeam(std::shared_ptr<BackendClient> client, QString workspaceId, QString requestId, QString teamId) {
    const Json answer =
        co_await client->rpc(u"tempi_limited_team_v4"_s, {{"p_request_id", requestId}, {"p_team_id", teamId}});
    if (!answer.isTrue()) throw StateError(u"Team change not confirmed"_s);
    tempiScopedInvalidateAccessCaches(workspaceId);
}

Future<int> cleanup(std::shared_ptr<BackendClient> client, QString workspaceId, QString kind, OptionalText entityId) {
    const Json answer =
        co_await client->rpc(u"tempi_limited_cleanup_v4"_s,
                             {{"p_workspace_id", workspaceId}, {"p_kind", kind}, {"p_entity_id", cleaned(entityId)}});
    // Zero is a number too, so a cleanup that found nothing to hide succeeds, while a null answer
    // fails.
    if (!answer.isNumber()) throw StateError(u"Cleanup not confirmed"_s);
    tempiScopedInvalidateAccessCaches(workspaceId);
    co_return int(answer.ifNumber().value_or(0));
}

} // namespace TempiLimitedManagementSupabaseService

} // namespace tempi
