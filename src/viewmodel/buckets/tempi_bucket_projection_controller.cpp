/*
 * Turns the dashboard's current subject into the buckets to show, and starts loads as the subject,
 * the local day or the day cache changes. An update takes in the new inputs, begins a load if the
 * last one no longer fits, then reads what can be shown. Full loads run through the coordinator
 * and the future builder; refreshes of a single day go through their own controller and come back
 * as a replaced day. The captured dependencies tie the two together: once they are out of date,
 * loaded buckets are withheld.
 */
#include "viewmodel/buckets/tempi_bucket_projection_controller.h"

#include "data/buckets/tempi_known_bucket_snapshot.h"
#include "data/buckets/tempi_platform_bucket_range_loader.h"
#include "domain/activity/tempi_timeline_request_scope.h"
#include "domain/zones/tempi_timezones.h"

namespace tempi {
namespace {

using Subject = TempiBucketProjectionSubject;

constexpr Duration kLiveRefreshPeriod = 60s;
/// A backend that keeps sending days that must be evicted would otherwise be asked for them without end.
constexpr int kMostOvertakenLoads = 4;

/// Nothing but the productivity caches' revision differs.
bool onlyRevisionMoved(const Subject& a, const Subject& b) {
    Subject same = a;
    // One field is levelled and the rest left to the defaulted comparison, so a field added to the
    // subject counts as a difference here too.
    same.productivityCacheRevision = b.productivityCacheRevision;
    return a.productivityCacheRevision != b.productivityCacheRevision && same == b;
}

bool sameScope(const Subject& a, const Subject& b) {
    // The period, timezone and tolerance are left out. A change in those alone still calls for a
    // new load, but day refreshes under way stay active. Members are compared in order.
    return a.platformFilter == b.platformFilter && a.scopeKey == b.scopeKey && a.warmScopeKey == b.warmScopeKey &&
           a.userUids == b.userUids;
}

TempiPlatformBucketSource sourceOf(const Subject& subject, TempiProductivityRequestScope requestScope) {
    return {subject.api, subject.workspaceId, subject.platformFilter, std::move(requestScope)};
}

} // namespace

void tempiScheduleBucketGenerationSettlement(const Callback<Callback<>>& afterFrame,
                                             TempiBucketGenerationSettlement settlement) {
    if (!settlement.enabled || settlement.generation <= 0 || settlement.generation == settlement.lastSettledGeneration)
        return;
    afterFrame([settlement = std::move(settlement)] {
        if (settlement.isCurrent()) settlement.settle();
    });
}

QString tempiPlatformBucketScope(const QString& scopeKey) {
    return scopeKey + u"|platform-buckets-r24-live";
}

TempiBucketProjectionController::TempiBucketProjectionController(Callback<Callback<>> afterFrame,
                                                                 qsizetype daysCapturedInFrame)
    : afterFrame_(std::move(afterFrame)),
      daysCapturedInFrame_(daysCapturedInFrame),
      coordinator_(std::make_shared<TempiProgressiveLoadCoordinator>()),
      load_(std::make_shared<TempiCanonicalBucketFutureBuilder>()),
      dayRefreshes_(std::make_shared<TempiPlatformDayRefreshController>()) {
    liveTimer_.startPeriodic(kLiveRefreshPeriod, [this] { onLiveTick(); });
}

TempiProjectedBuckets TempiBucketProjectionController::update(const Subject& subject,
                                                              TempiBucketProjectionOperation operation) {
    // The order matters: `follow` clears `loadedOn_` when the inputs changed, `keepLoadCurrent`
    // acts on that, and `projected` would report stale dependencies as an error had the load not
    // been renewed first.
    follow(subject, std::move(operation));
    keepLoadCurrent();
    const TempiProjectedBuckets result = projected();
    if (result.ready || result.error) reportFullLoadGenerationSettled(result.error);
    return result;
}

void TempiBucketProjectionController::dispose() {
    // Callbacks already queued may still run after this; the capture, refresh and settlement
    // checks read this flag and give up.
    disposed_ = true;
    capturing_ = false;
    captures_.invalidate();
    liveTimer_.stop();
    load_->stop();
    requestScopes_.dispose();
    dayRefreshes_->dispose();
    coordinator_->dispose();
}

/// A new generation is settled by the full load when the scope is new too, else by the day that it names.
void TempiBucketProjectionController::follow(const Subject& subject, TempiBucketProjectionOperation operation) {
    // The comparisons come before `subject_` and `operation_` are overwritten. The exchange makes
    // the first call a new scope even if its subject equals the default one.
    const bool scopeChanged = !std::exchange(started_, true) || !sameScope(subject, subject_);
    const bool generationChanged = operation.generation != operation_.generation;
    const bool periodMoved = subject.activeRange.start != subject_.activeRange.start;
    // The revision moves on with the evictions of the days whose history changed, every two minutes for today. The
    // load that they overtook begins again as overtaken, so that one that they keep overtaking comes to an end.
    const bool overtakenByRevision = onlyRevisionMoved(subject, subject_) && !dependencies_.isCurrent();
    // An empty `loadedOn_` makes `keepLoadCurrent` start afresh with the count at 0. When the
    // revision alone moved over stale dependencies it is kept, so that the restart is counted
    // instead.
    if (subject != subject_ && !overtakenByRevision) loadedOn_.reset();
    if (scopeChanged) bucketScope_ = tempiPlatformBucketScope(subject.scopeKey);
    subject_ = subject;
    operation_ = std::move(operation);

    if (scopeChanged) dayRefreshes_->supersedePendingGenerations();
    if (generationChanged) {
        settledGeneration_ = -1;
        overtakenLoads_ = 0;
        // When generation 3 becomes 4 in a new scope, the full load settles 4. In the same scope
        // this is false, and the forced refresh of the named day carries the 4.
        fullLoadPending_ = scopeChanged;
        if (!scopeChanged && operation_.refreshLocalDay)
            scheduleTargetRefresh(*operation_.refreshLocalDay, true, operation_.generation);
    } else if (periodMoved && !scopeChanged) {
        scheduleTargetRefresh(subject_.activeRange.start, false);
    }
}

void TempiBucketProjectionController::keepLoadCurrent() {
    // Also true once midnight passes in the subject's timezone, so a dashboard left open moves on
    // to the new day at its next update.
    if (loadedOn_ != tempiTodayForTimezone(subject_.timezone)) {
        overtakenLoads_ = 0;
        startLoad();
    } else if (!capturing_ && !dependencies_.isCurrent() && overtakenLoads_ < kMostOvertakenLoads) {
        // Counts 0 to 3 let a load start, which brings the count to 4 at most. A fifth in a row is
        // refused, and `projected` then gives an error until something such as a retry or a
        // refreshed day sets the count back.
        ++overtakenLoads_;
        startLoad();
    }
}

/// A calendar of many members that were not captured before, as when the filter widens to a whole workspace, is
/// captured over several turns of the event loop, so that the frame that asked for it is not held up; until then
/// nothing of it is shown.
void TempiBucketProjectionController::startLoad() {
    const TempiBucketDays days = calendar();
    const Generation::Turn capture = captures_.next();
    capturing_ = false;
    // Noted before the load begins, so that updates arriving during a capture in turns do not
    // start it again.
    loadedOn_ = tempiTodayForTimezone(subject_.timezone);
    // With the default limit, 2000 uncaptured days still load within this call, while 2001 are
    // captured in turns.
    if (days.userUids.isEmpty() || dependencies_.uncapturedDays(days) <= daysCapturedInFrame_)
        return beginLoad(days, std::nullopt);

    // What was settled or published under the key before is of another calendar.
    capturing_ = true;
    key_ = {};
    load_->stop();
    // Begun in the next turn, so that none of it lands in the frame that asked for it.
    delay(0s).then(whileAlive([this, days, capture](const Future<void>&) {
        // Disposal, hiding or a newer load may have come in between, so this is checked after both
        // waits.
        if (disposed_ || !capture.isLatest()) return;
        TempiBucketSnapshotDependencies::captureInTurns(days).then(
            whileAlive([this, days, capture](const Future<TempiBucketSnapshotDependencies>& captured) {
                if (disposed_ || !capture.isLatest()) return;
                capturing_ = false;
                if (captured.failure()) {
                    // Cleared so that the next update starts the load again instead of taking the
                    // failed capture for today's load.
                    loadedOn_.reset();
                    return notifyListeners();
                }
                beginLoad(days, captured.result());
                notifyListeners();
            }));
    }));
}

/// What the seed holds is read before the dependencies are taken, since reading it may evict.
void TempiBucketProjectionController::beginLoad(const TempiBucketDays& days,
                                                std::optional<TempiBucketSnapshotDependencies> captured) {
    const TempiBucketsByDay known = tempiKnownBucketSnapshot(days);
    // A capture made in turns is gone over again too, since reading the seed above may have
    // evicted days after it was taken.
    dependencies_ = TempiBucketSnapshotDependencies::recapture(captured.value_or(dependencies_), days);
    // The key contains the dependencies' token, so it has to follow the capture; made earlier, it
    // would name the old state.
    key_ = currentKey();
    const TempiPlatformBucketSource source = sourceOf(subject_, requestScopes_.forRequest(key_.requestKey));
    if (days.userUids.isEmpty()) return load_->stop();

    // Source, calendar and period are copied, so a running load keeps asking for what it was
    // started for while `subject_` moves on.
    const auto loader = [source, days, selected = subject_.activeRange](auto seed, auto onPublish) {
        return tempiLoadPlatformBucketRange({source, days, selected, seed, onPublish});
    };
    const Callback<> notify = whileAlive([this] { notifyListeners(); });
    const TempiProgressiveRun run{.key = key_,
                                  .dependencies = dependencies_,
                                  .seed = coordinator_->seedBuckets(known, key_),
                                  .loader = loader,
                                  .onPublish = notify,
                                  .refreshLive = whileAlive([this] { refreshLiveBuckets(); })};
    load_->start({.cacheScope = key_.snapshotScope,
                  .initialBuckets = run.seed,
                  .load = [coordinator = coordinator_, run] { return coordinator->run(run); },
                  .onRetry = [days] { tempiAllowRangeBucketRetryForUsers(days); },
                  .onChange = notify});
}

void TempiBucketProjectionController::retry() {
    if (disposed_ || capturing_ || subject_.userUids.isEmpty()) return;
    overtakenLoads_ = 0;
    // With stale dependencies, repeating the same load is of no use. Listeners are notified
    // instead, and their next update begins a new one, which the count set back above allows.
    if (dependencies_.isCurrent())
        load_->retry();
    else
        notifyListeners();
}

TempiProjectedBuckets TempiBucketProjectionController::projected() {
    const Callback<> retryLoad = whileAlive([this] { retry(); });
    if (subject_.userUids.isEmpty()) return {.buckets = joined({}), .ready = true, .retry = retryLoad};
    if (capturing_) return {.buckets = joined({}), .loading = true, .retry = retryLoad};
    // Still stale after `keepLoadCurrent`, as when four overtaken loads are used up. What was
    // loaded rests on an outdated state of the cache, so an error takes its place.
    if (!dependencies_.isCurrent()) {
        load_->stop();
        return {.buckets = joined({}),
                .error = StateError(u"Canonical Tempi metrics are temporarily unavailable."_s),
                .retry = retryLoad};
    }
    const auto& [finished, kept, error] = load_->snapshot();
    const std::optional<TempiBucketsByDay> published = coordinator_->visibleBuckets(key_);
    if (finished) overtakenLoads_ = 0;
    // Published days win over those that the load kept. While a load runs with either at hand,
    // `loading` and `ready` are both false: there is something to show, but it is not final.
    return {.buckets = joined(published.value_or(kept.value_or(TempiBucketsByDay()))),
            .loading = !finished && !published && !kept,
            .ready = finished && !error,
            .error = error,
            .retry = retryLoad};
}

/// However many publications came since the last frame, their days are joined once.
TempiBucketList TempiBucketProjectionController::joined(const TempiBucketsByDay& days) {
    if (std::exchange(joinedDays_, days) != days) joined_ = tempiJoinBucketDays(days);
    return joined_;
}

void TempiBucketProjectionController::setShown(bool shown) {
    if (std::exchange(shown_, shown) && !shown) holdLoads();
    // The flag is cleared only when shown. Three ticks missed while hidden lead to one refresh on
    // the return.
    if (shown_ && std::exchange(liveRefreshMissed_, false)) onLiveTick();
}

/// What is queued or would be retried is dropped, and a load left unfinished or failed begins again on the return.
void TempiBucketProjectionController::holdLoads() {
    // Looked at first, since `startLoad` already stopped the load when it began this capture;
    // giving up the turn is what ends it.
    if (std::exchange(capturing_, false)) {
        captures_.invalidate();
        loadedOn_.reset();
    } else if (const auto& snapshot = load_->snapshot(); !snapshot.finished || snapshot.error) {
        load_->stop();
        loadedOn_.reset();
    }
    requestScopes_.dispose();
    dayRefreshes_->dispose();
}

void TempiBucketProjectionController::onLiveTick() {
    liveRefreshMissed_ = !shown_;
    if (shown_ && coordinator_->requestPeriodicRefresh()) refreshLiveBuckets();
}

void TempiBucketProjectionController::refreshLiveBuckets() {
    if (const auto today = tempiPlatformLiveRefreshDay(subject_.activeRange, subject_.timezone))
        scheduleTargetRefresh(*today, true);
}

void TempiBucketProjectionController::scheduleTargetRefresh(QDate day, bool force, std::optional<int> generation) {
    // The scope is compared later rather than the whole subject, so moving to another period does
    // not cancel the refresh.
    const auto isActive = [this, alive = weak_from_this(), subject = subject_, generation] {
        // `alive` is asked first, because the rest reads members through `this`, which may be gone
        // by then.
        return !alive.expired() && !disposed_ && shown_ && sameScope(subject, subject_) &&
               (!generation || generation == operation_.generation);
    };
    const auto load = [subject = subject_, team = calendar(), day, force](TempiProductivityRequestScope scope) {
        return tempiRefreshPlatformBucketDay(sourceOf(subject, std::move(scope)), team, day, force);
    };
    dayRefreshes_->schedule({
        .cacheScope = bucketScope_,
        .day = day,
        .generation = generation,
        .isActive = isActive,
        .load = load,
        .apply = whileAlive([this, day](const TempiBucketList& buckets) { applyRefreshedDay(day, buckets); }),
        .settle = whileAlive([this](int ended, std::optional<Failure> error) { settleTargetGeneration(ended, error); }),
    });
}

void TempiBucketProjectionController::applyRefreshedDay(QDate day, const TempiBucketList& buckets) {
    // The period may have moved since the refresh was scheduled without ending it, so a day now
    // outside the calendar is dropped.
    if (subject_.userUids.isEmpty() || !calendar().range.contains(day)) return;
    coordinator_->replaceDay(day, buckets);
    // The day's eviction calls for another load. The cache can answer it, so begun now it ends before the next frame.
    overtakenLoads_ = 0;
    keepLoadCurrent();
    notifyListeners();
}

void TempiBucketProjectionController::reportFullLoadGenerationSettled(std::optional<Failure> error) {
    // Copied along with the key, so that the check after the frame can tell whether either has
    // moved on. If so, nothing is settled then, and a later update can queue it again.
    const int generation = operation_.generation;
    const auto alive = weak_from_this();
    tempiScheduleBucketGenerationSettlement(
        afterFrame_, {.enabled = fullLoadPending_,
                      .generation = generation,
                      .lastSettledGeneration = settledGeneration_,
                      .isCurrent =
                          [this, alive, generation, key = key_] {
                              return !alive.expired() && !disposed_ && generation == operation_.generation &&
                                     key == key_;
                          },
                      .settle = [this, generation, error] { settleTargetGeneration(generation, error); }});
}

void TempiBucketProjectionController::settleTargetGeneration(int generation, std::optional<Failure> error) {
    // Several updates before the frame ends can queue the same settlement. For generation 5, the
    // first finds -1, stores 5 and calls `settle`; the next finds 5 and does nothing.
    if (std::exchange(settledGeneration_, generation) != generation) operation_.settle(generation, std::move(error));
}

TempiBucketDays TempiBucketProjectionController::calendar() const {
    return {tempiPlatformProjectionRange(subject_.activeRange), bucketScope_, subject_.timezone, subject_.userUids};
}

TempiProjectionKey TempiBucketProjectionController::currentKey() const {
    const TempiBucketDays days = calendar();
    const QString token = dependencies_.token();
    const QString request =
        tempiPlatformProjectionRequestKey({.cacheScope = days.scope,
                                           .platformFilter = subject_.platformFilter,
                                           .userUids = subject_.userUids,
                                           .productivityCacheRevision = subject_.productivityCacheRevision,
                                           .activeRange = subject_.activeRange,
                                           .timezonePreference = subject_.timezone,
                                           .productivityToleranceSeconds = subject_.toleranceSeconds,
                                           .productivityToleranceFingerprint = subject_.toleranceFingerprint});
    // This text names the calendar's bounds but not the active period itself, so two periods with
    // the same calendar can share it, while the request text tells them apart.
    const QStringList scope{subject_.warmScopeKey, days.userUids.join(u','), dateKey(days.range.start),
                            dateKey(days.range.end), token};
    return {request + u'|' + token, scope.join(u'|')};
}

} // namespace tempi
