// Loads the daily projection from a backend that has no cache read: window by window, then whole, between two looks at
// the source's revision.
#pragma once

#include "data/projection/tempi_daily_projection_protocol.h"

namespace tempi {

/// TempiDailyProjectionPending when the source changes under every attempt.
Future<JsonArray> tempiLoadLegacyDailyProjection(TempiDailyProjectionCall call, TempiDailyProjectionScope scope);

} // namespace tempi
