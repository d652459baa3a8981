/*
 * Runs a member's range request through the scheduler inside a single flight, so callers with an
 * equal key await one load. Separately, a load can be repeated after a pause while its answer says
 * busy. The request scope is checked around each attempt, and one that is no longer current ends
 * in TempiProductivityRequestSuperseded instead of an answer.
 */
#include "data/buckets/tempi_bucket_snapshot_request.h"

#include "core/clock.h"
#include "core/process_wide.h"
#include "data/buckets/tempi_scoped_single_flight.h"

#include <tuple>

namespace tempi {
namespace {

// One pause for each attempt but the last: a load that stays busy waits 2.25 s in all besides its
// three calls.
constexpr Duration kBusyWaits[] = {750ms, 1500ms};

/// The first day's key, the last day, the request scope and the state of the cache.
using RequestKey = std::tuple<QString, QDate, TempiProductivityRequestScope::Key, int, QString>;
using RunningRequests = TempiScopedSingleFlight<RequestKey, TempiBucketRangeSnapshot>;

Future<TempiBucketRangeSnapshot> loadWhileCurrent(Task<TempiBucketRangeSnapshot> load,
                                                  TempiProductivityRequestScope scope) {
    // Also covers the pause before a repeat: a scope overtaken during it starts no further load.
    if (!TempiProductivityRequestScheduler::isScopeCurrent(scope)) throw TempiProductivityRequestSuperseded();
    const TempiBucketRangeSnapshot snapshot = co_await load();
    if (!TempiProductivityRequestScheduler::isScopeCurrent(scope)) throw TempiProductivityRequestSuperseded();
    co_return snapshot;
}

} // namespace

Future<TempiBucketRangeSnapshot> tempiRequestBucketSnapshot(const TempiMemberBucketRange& target,
                                                            const TempiBucketSnapshotRequest& request,
                                                            const QString& cacheState) {
    // The day key names the start, scope, timezone and member. Loader and priority are left out,
    // so whoever joins gets the first caller's loader at the first caller's priority.
    const RequestKey key{
        TempiFiveMinuteBucketCache::dayKey({target.range.start, target.scope, target.timezone, target.userUid}),
        target.range.end, request.requestScope.key, request.requestScope.revision, cacheState};
    return processWide<RunningRequests>().run(key, [target, request] {
        return TempiProductivityRequestScheduler::run([target, request] { return request.snapshotLoader(target); },
                                                      request.priority, {.scope = request.requestScope});
    });
}

Future<TempiBucketRangeSnapshot> tempiLoadBucketSnapshotWithBusyRetry(Task<TempiBucketRangeSnapshot> load,
                                                                      TempiProductivityRequestScope requestScope) {
    for (const Duration wait : kBusyWaits) {
        const TempiBucketRangeSnapshot snapshot = co_await loadWhileCurrent(load, requestScope);
        if (snapshot.pendingReason != u"busy"_s) co_return snapshot;
        co_await delay(wait);
    }
    co_return co_await loadWhileCurrent(load, requestScope);
}

} // namespace tempi
