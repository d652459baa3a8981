/*
 * Warms the caches by asking for each member's incomplete blocks of days and storing the answers.
 * The run captures the caches' dependencies, hydrates the days, starts a fetch for each incomplete
 * block and waits for them together. The captured dependencies serve twice: their token is part of
 * the request key, and they are compared again after the waits, so that an overtaken answer is not
 * stored. A request that fails in another way is reported and counts as done.
 */
#include "data/buckets/tempi_cached_bucket_range_probe.h"

#include "core/clock.h"
#include "data/buckets/tempi_bucket_snapshot_dependencies.h"
#include "data/buckets/tempi_known_bucket_snapshot.h"
#include "data/tempi_date_windows.h"
#include "domain/activity/tempi_bucket_merge.h"

namespace tempi {
namespace {

// A block with a single incomplete day is asked for whole, including the days that are already
// cached.
constexpr int kBlockDays = 62;

class RangeProbe : public Shared {
public:
    // The days are computed from the member, as the parameter has been moved from by then. This
    // needs probe_ to be declared before days_.
    explicit RangeProbe(TempiBucketRangeProbe probe) : probe_(std::move(probe)), days_(probe_.days.untilToday()) {}

    Future<void> run() {
        if (days_.isEmpty()) co_return;
        // A large team's calendar has thousands of days to capture, which would lengthen the turn that started it.
        co_await delay(0s);
        dependencies_ = co_await passedOn(TempiBucketSnapshotDependencies::captureInTurns(days_));
        // The prefix keeps these requests from joining those of the range load, whose state text
        // starts with "window|".
        cacheState_ = u"probe|" + dependencies_.token();
        co_await passedOn(tempiHydrateBucketDays(days_));
        // Hydration gives up the turn, so the caches or the request scope may have moved on before
        // completeness is judged.
        if (!isCurrent()) co_await failWith(TempiProductivityRequestSuperseded());
        QList<Future<void>> blocks;
        for (const QString& userUid : days_.userUids)
            for (const DateRange block : tempiDateWindows(days_.range, kBlockDays))
                if (!isComplete(userUid, block)) blocks.append(fetch({block, days_.scope, days_.timezone, userUid}));
        co_await passedOn(all(blocks));
        if (!isCurrent()) co_await failWith(TempiProductivityRequestSuperseded());
    }

private:
    bool isComplete(const QString& userUid, DateRange block) const {
        return std::ranges::all_of(
            block.days(), [&](QDate day) { return TempiBucketDayCoverageCache::isComplete(days_.of(userUid, day)); });
    }

    // There are two ways to be overtaken: the captured state of the caches has changed, or the
    // request scope has been replaced.
    bool isCurrent() const {
        return dependencies_.isCurrent() && TempiProductivityRequestScheduler::isScopeCurrent(probe_.requestScope);
    }

    /// An overtaken block's failure is handed on as it came rather than thrown again: a team has hundreds.
    Future<void> fetch(TempiMemberBucketRange block) {
        const TempiBucketSnapshotRequest request{probe_.snapshotLoader, probe_.requestScope,
                                                 TempiProductivityRequestPriority::interactiveFiveMinuteBucket};
        // Each path of the callback must settle this once, or the wait for all blocks in run()
        // would not end.
        const Completer<> fetched;
        // The callback holds a shared reference to the probe, which it needs for the caches' state
        // and the error callback when the answer comes.
        tempiRequestBucketSnapshot(block, request, cacheState_)
            .then([self = self<RangeProbe>(), block, fetched](const Future<TempiBucketRangeSnapshot>& answer) {
                const auto failure = answer.failure();
                if (failure && failure->is<TempiProductivityRequestSuperseded>()) return fetched.fail(*failure);
                if (failure) {
                    // The block completes despite its failure, so one unavailable member does not
                    // fail the blocks of the others.
                    self->probe_.onUnavailable(failure->kind());
                    return fetched.complete();
                }
                // Checked before absorbing, since an answer to an earlier state of the caches must
                // not be written into the present one.
                if (!self->isCurrent()) return fetched.fail(TempiProductivityRequestSuperseded());
                try {
                    self->absorb(block, answer.result());
                } catch (const TempiProductivityRequestSuperseded&) {
                    return fetched.fail(Failure::current());
                } catch (...) {
                    // An answer that fails validation is reported just as a failed request is.
                    self->probe_.onUnavailable(Failure::current().kind());
                }
                fetched.complete();
            });
        return fetched.future();
    }

    // Validation comes first: when it throws, nothing of the answer has been cached.
    void absorb(const TempiMemberBucketRange& block, const TempiBucketRangeSnapshot& snapshot) const {
        tempiValidateCanonicalHistoricalBucketRange(snapshot.buckets);
        tempiCacheMemberBucketRange(block, snapshot);
    }

    const TempiBucketRangeProbe probe_;
    const TempiBucketDays days_;
    TempiBucketSnapshotDependencies dependencies_;
    QString cacheState_;
};

} // namespace

Future<void> tempiProbeCachedBucketRangeForUsers(TempiBucketRangeProbe probe) {
    return std::make_shared<RangeProbe>(std::move(probe))->run();
}

} // namespace tempi
