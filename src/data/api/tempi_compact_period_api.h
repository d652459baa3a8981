// One read of the certified summary of a scope's buckets over a range of days.
#pragma once

#include "data/tempi_api.h"
#include "domain/activity/tempi_compact_period.h"

namespace tempi::TempiCompactPeriodApi {

/// Any refusal of the backend becomes TempiCompactPeriodDenied.
Future<TempiCompactPeriodResponse> fetchCompactPeriod(std::shared_ptr<TempiApi> api, TempiCompactPeriodRequest request);

} // namespace tempi::TempiCompactPeriodApi
