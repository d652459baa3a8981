// Fills the bucket caches ahead of a load with few, large requests.
#pragma once

#include "data/buckets/tempi_bucket_snapshot_request.h"

namespace tempi {

struct TempiBucketRangeProbe {
    TempiBucketDays days;
    TempiBucketSnapshotLoader snapshotLoader;
    TempiProductivityRequestScope requestScope;
    /// Told the kind of error of each request that fails. Its days are left to the load that follows.
    Callback<QString> onUnavailable;
};

/// Asks for each block of a member's days that is not wholly cached. Fails only by being overtaken.
Future<void> tempiProbeCachedBucketRangeForUsers(TempiBucketRangeProbe probe);

} // namespace tempi
