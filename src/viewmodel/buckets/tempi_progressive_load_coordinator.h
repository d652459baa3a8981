// Holds what a projection has published, for as long as the cached days that it came from stay the same.
#pragma once

#include "core/clock.h"
#include "data/buckets/tempi_bucket_snapshot_dependencies.h"
#include "data/buckets/tempi_buckets_by_day.h"

namespace tempi {

/// Defers periodic refreshes while a primary load is in flight.
class TempiPrimaryRefreshGate {
public:
    /// A later load takes the place of an earlier one.
    void begin(const QString& key) { inFlight_ = key; }
    /// True when the refresh may run now; else it is remembered.
    bool requestPeriodicRefresh();
    /// True when this ends the load in flight, and a refresh was asked for meanwhile.
    bool settle(const QString& key);

private:
    OptionalText inFlight_;
    bool refreshRequested_ = false;
};

/// What a publication answers.
struct TempiProjectionKey {
    QString requestKey;
    /// Buckets of one snapshot scope are never shown in another.
    QString snapshotScope;

    bool operator==(const TempiProjectionKey&) const = default;
};

struct TempiProgressiveRun {
    TempiProjectionKey key;
    TempiBucketSnapshotDependencies dependencies;
    TempiBucketsByDay seed;
    /// Given what is on show, and where to publish.
    std::function<Future<TempiBucketsByDay>(TempiBucketsByDay, TempiBucketPublisher)> loader;
    Callback<> onPublish;
    /// Runs after the load when a periodic refresh was deferred.
    Callback<> refreshLive;
};

class TempiProgressiveLoadCoordinator : public Shared {
public:
    /// What to show before any load: the last publication for that key, by any projection, else `known`.
    TempiBucketsByDay seedBuckets(const TempiBucketsByDay& known, const TempiProjectionKey& key) const;
    /// Nothing when nothing was published for that key, or its days have changed since.
    std::optional<TempiBucketsByDay> visibleBuckets(const TempiProjectionKey& key) const;

    /// Fails with `TempiProductivityRequestSuperseded` when the dependencies change meanwhile.
    Future<TempiBucketsByDay> run(TempiProgressiveRun load);
    /// Splices a refreshed day in, unless other days have changed as well.
    void replaceDay(QDate day, const TempiBucketList& buckets);

    bool requestPeriodicRefresh() { return gate_.requestPeriodicRefresh(); }
    void dispose();

private:
    void publish(const TempiBucketsByDay& buckets);
    void remember() const;

    TempiPrimaryRefreshGate gate_;
    Timer replay_;
    std::optional<TempiProjectionKey> key_;
    TempiBucketSnapshotDependencies dependencies_;
    /// The seed, until something is published.
    TempiBucketsByDay buckets_;
    bool hasPublished_ = false;
};

} // namespace tempi
