// Writes the canonical productivity figures over the stored daily summaries, all of them or none.
#pragma once

#include "backend/backend_client.h"
#include "core/text.h"
#include "data/projection/tempi_current_request.h"

namespace tempi {

struct TempiDailyOverlay {
    OptionalText workspaceId;
    DateRange days;
    OptionalText timezone;
    OptionalText expectedProductivityPolicyFingerprint;
    JsonArray rows;
    TempiCurrentTest isCurrent;
};

/// One row for each of `rows`, in their order. A StateError for a projection that cannot be trusted.
Future<JsonArray> tempiOverlayCanonicalDailyProductivity(std::shared_ptr<BackendClient> client,
                                                         TempiDailyOverlay overlay);

/// A StateError unless all rows come from one calculation and one revision of the settings, which are the
/// fingerprint's when it names any.
void tempiGuardProjectionMetadata(const JsonArray& projection, const OptionalText& expectedFingerprint);

/// The row without its productivity figures, marked as still being calculated.
Json tempiPendingDailyProjection(const Json& row);

/// `projected` when every row of it is net of fraud, else all of `rows` as pending. It fails only as superseded.
Future<JsonArray> tempiGuardNetDailyProjection(JsonArray rows, Future<JsonArray> projected);

} // namespace tempi
