// Keeps team-wide reads from being made for someone who may only see themself. One access check serves for a while.
#pragma once

#include "backend/backend_client.h"
#include "core/text.h"

namespace tempi {

/// It could not be established whom the signed-in user may see.
struct TempiLimitedReadScopeUnavailable : Error {
    QString kind() const override { return u"TempiLimitedReadScopeUnavailable"_s; }
};

struct TempiTeamRead {
    OptionalText workspaceId;
    /// The backend narrows this read to the user's own entry, so it suits a member without a team, or unknown rights.
    bool allowPersonalDirectory = false;
};

/// True when the read must not be made. May fail with TempiLimitedReadScopeUnavailable.
Future<bool> tempiSkipLimitedTeamRead(std::shared_ptr<BackendClient> client, TempiTeamRead read);

Future<bool> tempiMayAutomaticallyActivate(std::shared_ptr<BackendClient> client);

} // namespace tempi
