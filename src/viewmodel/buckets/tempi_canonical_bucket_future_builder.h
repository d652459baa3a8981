// Turns a load of buckets into something that can always be drawn, and tries a failed one again by itself.
#pragma once

#include "core/clock.h"
#include "core/generation.h"
#include "data/buckets/tempi_buckets_by_day.h"

namespace tempi {

struct TempiCanonicalBucketRequest {
    /// Buckets kept from another scope are never shown.
    QString cacheScope;
    TempiBucketsByDay initialBuckets;
    Task<TempiBucketsByDay> load;
    /// Before every retry, automatic or not.
    Callback<> onRetry;
    /// When a try ends, and when another begins.
    Callback<> onChange;
};

class TempiCanonicalBucketFutureBuilder : public Shared {
public:
    struct Snapshot {
        bool finished = false;
        /// The last good buckets: they outlast a load that runs, fails or is overtaken.
        std::optional<TempiBucketsByDay> buckets;
        std::optional<Failure> error;
    };

    const Snapshot& snapshot() const { return snapshot_; }

    /// Takes the place of the request before.
    void start(TempiCanonicalBucketRequest request);
    /// Tries again now, with a new allowance of automatic retries.
    void retry();
    /// Leaves the running load and any pending retry without effect.
    void stop();

private:
    Future<void> startLoad();
    void tryAgain();
    void fail(const Failure& failure);

    TempiCanonicalBucketRequest request_;
    Snapshot snapshot_;
    Generation loads_;
    Timer retryTimer_;
    int automaticRetries_ = 0;
};

} // namespace tempi
