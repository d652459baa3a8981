// Gets the daily projection out of the backend's cache: reads it, has the missing cells calculated, and reads again.
#pragma once

#include "backend/backend_client.h"
#include "data/projection/tempi_current_request.h"
#include "data/projection/tempi_daily_projection_protocol.h"

namespace tempi {

/// One row for each cell, or TempiDailyProjectionPending. Every call goes through the scheduler; the load ends as
/// superseded once the token is cancelled, the user changes or `hasConsumers` answers false.
Future<JsonArray> tempiLoadCachedDailyProjection(std::shared_ptr<BackendClient> client, TempiDailyProjectionScope scope,
                                                 TempiProductivityRequestCancellationToken token,
                                                 TempiCurrentTest hasConsumers);

} // namespace tempi
