// Reads a workspace's daily rows in one piece or, for a while after that proved too slow, in chunks.
#pragma once

#include "backend/backend_client.h"
#include "data/api/tempi_api_json.h"
#include "data/projection/tempi_current_request.h"

namespace tempi {

struct TempiWorkspaceDailyRange {
    QString workspaceId;
    OptionalText groupId;
    TempiUserFilter userUids;
    QString timezone;
    DateTime start;
    DateTime end;
    TempiCurrentTest isCurrent;
    /// Reads one sub-range, and fails as superseded when the request is not current before or after.
    std::function<Future<JsonArray>(DateTime start, DateTime end)> read;
};

Future<JsonArray> tempiReadWorkspaceDailyRange(std::shared_ptr<BackendClient> client, TempiWorkspaceDailyRange range);

} // namespace tempi
