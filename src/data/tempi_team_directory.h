// Reads which teams and members of a workspace the signed-in user may see. Failures reach the caller.
#pragma once

#include "backend/backend_client.h"
#include "domain/people/tempi_teams.h"

namespace tempi {

// Callers that ask at the same time share one request.
Future<TempiVisibleTeamDirectory> tempiReadVisibleTeamDirectory(std::shared_ptr<BackendClient> client,
                                                                QString workspaceId);

// One profile per visible team, each with its `teamGroup`.
Future<QList<TempiGroupProfile>> tempiLoadWorkspaceTeamGroups(std::shared_ptr<BackendClient> client,
                                                              QString workspaceId);

} // namespace tempi
