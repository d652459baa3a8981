// What an owner does to limited collaborators and invitations beyond mailing them: a collaborator's team, and the
// hiding of archived entries. Each answer must confirm the write, or the call fails.
#pragma once

#include "backend/backend_client.h"
#include "core/text.h"

namespace tempi {

namespace TempiLimitedManagementSupabaseService {

Future<> changeTeam(std::shared_ptr<BackendClient> client, QString workspaceId, QString requestId, QString teamId);

/// `kind` is "member" or "invite"; without `entityId` every archived entry of the kind is hidden. Gives how many were.
Future<int> cleanup(std::shared_ptr<BackendClient> client, QString workspaceId, QString kind, OptionalText entityId);

} // namespace TempiLimitedManagementSupabaseService

} // namespace tempi
