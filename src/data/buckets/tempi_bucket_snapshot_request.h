// Asking for a member's range snapshot: through the scheduler, once for all who want it, and again while it is busy.
#pragma once

#include "data/buckets/tempi_bucket_day_coverage_cache.h"

namespace tempi {

using TempiBucketSnapshotLoader = std::function<Future<TempiBucketRangeSnapshot>(const TempiMemberBucketRange&)>;

struct TempiBucketSnapshotRequest {
    TempiBucketSnapshotLoader snapshotLoader;
    TempiProductivityRequestScope requestScope;
    TempiProductivityRequestPriority priority = TempiProductivityRequestPriority::dailyProjection;
};

/// Joins a running request for the same range under the same request scope, when `cacheState` is the same too: a text
/// that names the state of the cache that the caller started from.
Future<TempiBucketRangeSnapshot> tempiRequestBucketSnapshot(const TempiMemberBucketRange& target,
                                                            const TempiBucketSnapshotRequest& request,
                                                            const QString& cacheState);

/// Loads up to three times. The third answer is given as it is, busy or not.
Future<TempiBucketRangeSnapshot> tempiLoadBucketSnapshotWithBusyRetry(Task<TempiBucketRangeSnapshot> load,
                                                                      TempiProductivityRequestScope requestScope);

} // namespace tempi
