// Lets identical requests for the daily projection share one load, and its result for a few seconds.
#pragma once

#include "backend/backend_client.h"
#include "core/text.h"
#include "data/projection/tempi_current_request.h"

namespace tempi {

struct TempiDailyProjectionRequest {
    OptionalText workspaceId;
    QStringList userUids;
    DateRange days;
    OptionalText timezone;
    OptionalText expectedProductivityPolicyFingerprint;
    /// The summaries that the projection is for: once their figures change, an earlier result no longer serves.
    JsonArray sourceRows;
    TempiCurrentTest isCurrent;
};

/// One row for each member and day. The load goes on as long as one of those who asked for it is current.
Future<JsonArray> tempiLoadDailyProjection(std::shared_ptr<BackendClient> client, TempiDailyProjectionRequest request);

/// Those who wait for a request that is dropped get TempiProductivityRequestSuperseded.
namespace TempiDailyProjectionRequestCache {

void invalidate();

struct Scope {
    /// Without one, every request is in scope.
    OptionalText workspaceId;
    /// Without any, every request of the workspace.
    QStringList userUids;
};

/// Drops the requests in `scope` that cover any of the days.
void invalidateDays(const QList<QDate>& days, const Scope& scope = {});

} // namespace TempiDailyProjectionRequestCache

} // namespace tempi
