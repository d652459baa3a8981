/*
 * Runs progressive loads for one key at a time and keeps what they publish, both in the object and
 * in a warm cache shared by the whole process. `run` restores or seeds the buckets, and its loader
 * publishes parts through a callback that checks key and dependencies. Each publication is also
 * written to the warm cache, where another coordinator can find it. A gate holds back periodic
 * refreshes until the load in flight has settled.
 */
#include "viewmodel/buckets/tempi_progressive_load_coordinator.h"

#include "core/process_wide.h"
#include "viewmodel/buckets/tempi_scoped_warm_snapshot_cache.h"

#include <QScopeGuard>

namespace tempi {
namespace {

TempiScopedWarmSnapshotCache<TempiBucketsByDay>& warm() {
    return processWide<TempiScopedWarmSnapshotCache<TempiBucketsByDay>>();
}

QString snapshotKey(const TempiProjectionKey& key) {
    return key.snapshotScope + u'|' + key.requestKey;
}

std::optional<TempiBucketsByDay> warmSnapshot(const TempiProjectionKey& key) {
    return warm().read(snapshotKey(key), TempiFiveMinuteBucketCache::generation());
}

} // namespace

bool TempiPrimaryRefreshGate::requestPeriodicRefresh() {
    refreshRequested_ = inFlight_.has_value();
    return !refreshRequested_;
}

bool TempiPrimaryRefreshGate::settle(const QString& key) {
    // A load that was overtaken by another key ends here without effect, and the deferred refresh
    // stays for the load that took its place.
    if (inFlight_ != key) return false;
    inFlight_.reset();
    return std::exchange(refreshRequested_, false);
}

TempiBucketsByDay TempiProgressiveLoadCoordinator::seedBuckets(const TempiBucketsByDay& known,
                                                               const TempiProjectionKey& key) const {
    return warmSnapshot(key).value_or(visibleBuckets(key).value_or(known));
}

std::optional<TempiBucketsByDay> TempiProgressiveLoadCoordinator::visibleBuckets(const TempiProjectionKey& key) const {
    // For the key in hand, changed days hide the buckets at once, without a look in the warm
    // cache.
    if (key == key_ && !dependencies_.isCurrent()) return std::nullopt;
    return key == key_ && hasPublished_ ? buckets_ : warmSnapshot(key);
}

Future<TempiBucketsByDay> TempiProgressiveLoadCoordinator::run(TempiProgressiveRun load) {
    if (load.key != key_) {
        // Must come before `key_` and `dependencies_` change, since it files the old buckets under
        // them.
        remember();
        const std::optional<TempiBucketsByDay> earlier = warmSnapshot(load.key);
        hasPublished_ = earlier.has_value();
        buckets_ = earlier.value_or(load.seed);
    }
    key_ = load.key;
    dependencies_ = load.dependencies;
    gate_.begin(load.key.requestKey);
    // Settles on every way out, a throw included, or the gate would go on deferring refreshes.
    const auto settleGate = qScopeGuard([&] {
        if (gate_.settle(load.key.requestKey)) replay_.start(0s, load.refreshLive);
    });

    const auto onPartial = [this, load](const TempiBucketsByDay& buckets) {
        if (load.key != key_ || !load.dependencies.isCurrent()) return;
        publish(buckets);
        load.onPublish();
    };
    const TempiBucketsByDay result = co_await load.loader(buckets_, whileAlive(onPartial));
    // Only changed dependencies fail the run; one overtaken by another key still returns its
    // result, though its parts are no longer published.
    if (!load.dependencies.isCurrent()) throw TempiProductivityRequestSuperseded();
    co_return result;
}

void TempiProgressiveLoadCoordinator::replaceDay(QDate day, const TempiBucketList& buckets) {
    const auto advanced = dependencies_.replacingDay(day);
    if (!advanced) return;
    // Comes before `publish`, as the warm cache asks the dependencies at once and would refuse
    // buckets filed under the outdated ones.
    dependencies_ = *advanced;
    TempiBucketsByDay spliced = buckets_;
    spliced.insert(day, buckets);
    publish(spliced);
}

void TempiProgressiveLoadCoordinator::publish(const TempiBucketsByDay& buckets) {
    buckets_ = buckets;
    hasPublished_ = true;
    remember();
}

void TempiProgressiveLoadCoordinator::remember() const {
    if (!hasPublished_ || !key_) return;
    warm().write(snapshotKey(*key_), TempiFiveMinuteBucketCache::generation(), buckets_,
                 [dependencies = dependencies_] { return dependencies.isCurrent(); });
}

void TempiProgressiveLoadCoordinator::dispose() {
    gate_ = {};
    replay_.stop();
    key_.reset();
    buckets_.clear();
    hasPublished_ = false;
}

} // namespace tempi
