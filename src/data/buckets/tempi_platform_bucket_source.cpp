#include "data/buckets/tempi_platform_bucket_source.h"

#include "core/log.h"
#include "data/api/tempi_activity_api.h"
#include "data/api/tempi_bucket_range_api.h"
#include "data/buckets/tempi_cached_bucket_range_probe.h"
#include "data/buckets/tempi_fast_range_bucket_load.h"
#include "data/buckets/tempi_prioritized_bucket_requests.h"

namespace tempi {
namespace {

TempiBucketSnapshotLoader snapshotLoader(const TempiPlatformBucketSource& source) {
    return [source](const TempiMemberBucketRange& target) {
        return TempiBucketRangeApi::fetchFiveMinuteBucketSnapshot(source.api, {.workspaceId = source.workspaceId,
                                                                               .userUid = target.userUid,
                                                                               .rangeStart = target.range.start,
                                                                               .rangeEnd = target.range.end,
                                                                               .timezone = target.timezone,
                                                                               .platform = source.platformFilter});
    };
}

TempiBucketSnapshotLoader patientSnapshotLoader(const TempiPlatformBucketSource& source) {
    return [load = snapshotLoader(source), scope = source.requestScope](const TempiMemberBucketRange& target) {
        return tempiLoadBucketSnapshotWithBusyRetry([load, target] { return load(target); }, scope);
    };
}

Future<QList<TempiFiveMinuteBucket>> fetchDay(const TempiPlatformBucketSource& source, const TempiBucketDay& day) {
    const TempiActivityApi::DayQuery query{day.day, day.timezone, day.userUid, cleaned(source.workspaceId)};
    return source.platformFilter == TempiAgentPlatformFilter::all
               ? TempiActivityRepository::fetchFiveMinuteBuckets(source.api, query)
               : TempiActivityRepository::fetchPlatformFiveMinuteBuckets(source.api, query, source.platformFilter);
}

} // namespace

Future<void> tempiProbePlatformBucketRange(const TempiPlatformBucketSource& source, const TempiBucketDays& days) {
    // A whole team usually fails for one reason, which is worth one line.
    const auto logOnce = [lastKind = QString()](const QString& kind) mutable {
        if (std::exchange(lastKind, kind) != kind)
            debugLog(u"[TEMPI][CACHE] Range probe unavailable (" + kind + u"); daily retry.");
    };
    return tempiProbeCachedBucketRangeForUsers({days, snapshotLoader(source), source.requestScope, logOnce});
}

Future<TempiBucketsByDay> tempiLoadPlatformSnapshotBuckets(TempiPlatformBucketSource source, TempiBucketDays days,
                                                           TempiPlatformSnapshotOptions options) {
    if (options.probeServerCache) co_await tempiProbePlatformBucketRange(source, days);
    co_return co_await tempiLoadFastRangeBucketsForUsers(
        {.days = days,
         .request = {patientSnapshotLoader(source), source.requestScope, options.priority},
         .skipDays = options.skipDays,
         .onSnapshot = options.onSnapshot});
}

Future<TempiBucketList> tempiRefreshPlatformBucketDay(TempiPlatformBucketSource source, TempiBucketDays team, QDate day,
                                                      bool force) {
    if (force) tempiEvictCurrentPlatformBucketDay(team.scope, day, team.timezone, team.userUids);
    const auto snapshot = co_await settle(tempiLoadPlatformSnapshotBuckets(
        source, team.on(day), {.priority = TempiProductivityRequestPriority::interactiveFiveMinuteBucket}));
    if (snapshot.ok() || !snapshot.failure().is<TempiBucketSnapshotRpcUnavailable>())
        co_return tempiJoinBucketDays(snapshot.value());
    co_return co_await tempiLoadDayBucketsForUsers(
        team, day, {.fetch = std::bind_front(fetchDay, source), .requestScope = source.requestScope});
}

} // namespace tempi
