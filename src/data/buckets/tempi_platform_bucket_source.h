// The bucket loads of the dashboard: those of one workspace and one kind of device.
#pragma once

#include "data/buckets/tempi_buckets_by_day.h"
#include "data/tempi_api.h"
#include "domain/activity/tempi_agent_platform.h"

namespace tempi {

/// Where buckets are read from. A load keeps its copy, so it never mixes two workspaces.
struct TempiPlatformBucketSource {
    std::shared_ptr<TempiApi> api;
    OptionalText workspaceId;
    TempiAgentPlatformFilter platformFilter = TempiAgentPlatformFilter::all;
    TempiProductivityRequestScope requestScope;
};

/// Fails only by being overtaken; anything else is logged.
Future<void> tempiProbePlatformBucketRange(const TempiPlatformBucketSource& source, const TempiBucketDays& days);

struct TempiPlatformSnapshotOptions {
    TempiProductivityRequestPriority priority = TempiProductivityRequestPriority::dailyProjection;
    bool probeServerCache = true;
    QList<QDate> skipDays;
    TempiBucketPublisher onSnapshot;
};

Future<TempiBucketsByDay> tempiLoadPlatformSnapshotBuckets(TempiPlatformBucketSource source, TempiBucketDays days,
                                                           TempiPlatformSnapshotOptions options = {});

/// The team's buckets of one day, read anew when `force` is set. Works without the range snapshot too.
Future<TempiBucketList> tempiRefreshPlatformBucketDay(TempiPlatformBucketSource source, TempiBucketDays team, QDate day,
                                                      bool force);

} // namespace tempi
