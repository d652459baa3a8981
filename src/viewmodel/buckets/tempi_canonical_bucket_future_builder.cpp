/*
 * Runs one bucket load at a time and keeps a snapshot that can be drawn while it runs or after it
 * fails. A start, a retry or the timer leads to `startLoad`, whose turn from `loads_` decides
 * whether the outcome still counts. A failure may set the timer, and so lead back to `startLoad`.
 */
#include "viewmodel/buckets/tempi_canonical_bucket_future_builder.h"

namespace tempi {
namespace {

constexpr int kMostAutomaticRetries = 2;
constexpr Duration kRetryDelay = 350ms;

} // namespace

void TempiCanonicalBucketFutureBuilder::start(TempiCanonicalBucketRequest request) {
    if (request.cacheScope != request_.cacheScope) snapshot_.buckets.reset();
    if (tempiHasBuckets(request.initialBuckets)) snapshot_.buckets = request.initialBuckets;
    request_ = std::move(request);
    automaticRetries_ = 0;
    startLoad();
}

void TempiCanonicalBucketFutureBuilder::retry() {
    automaticRetries_ = 0;
    tryAgain();
}

void TempiCanonicalBucketFutureBuilder::stop() {
    retryTimer_.stop();
    loads_.invalidate();
}

Future<void> TempiCanonicalBucketFutureBuilder::startLoad() {
    retryTimer_.stop();
    const Generation::Turn turn = loads_.next();
    snapshot_ = {.buckets = snapshot_.buckets};
    const auto outcome = co_await settle(request_.load());
    // A start, a retry or a stop during the wait has taken a newer turn, so this outcome must
    // touch neither the snapshot nor the timer.
    if (!turn.isLatest()) co_return;

    snapshot_.finished = true;
    if (outcome.ok())
        snapshot_.buckets = outcome.value();
    else
        fail(outcome.failure());
    // A listener may start another request, which replaces this callback.
    Callback<>(request_.onChange)();
}

void TempiCanonicalBucketFutureBuilder::tryAgain() {
    request_.onRetry();
    startLoad();
    Callback<>(request_.onChange)();
}

void TempiCanonicalBucketFutureBuilder::fail(const Failure& failure) {
    if (failure.is<TempiProductivityRequestSuperseded>() && snapshot_.buckets) return;
    snapshot_.error = failure;
    // With a limit of 2, the first and second failures each set the timer and the third does not:
    // one start makes at most three loads.
    if (automaticRetries_ == kMostAutomaticRetries) return;
    ++automaticRetries_;
    retryTimer_.start(kRetryDelay, [this] { tryAgain(); });
}

} // namespace tempi
