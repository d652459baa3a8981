/*
 * Turns each `update` into a request key and starts a read only when that key differs from the
 * last. `begin` shows a remembered summary if there is one, takes a lease and, if admitted, calls
 * `fetch`; the outcome then passes through `accept` or `reject` and on to `conclude`. After each
 * wait the read's turn, dependencies and binding are tested before its outcome is used. `reset`
 * ends one request's state, while remembered summaries and denials outlast it.
 */
#include "viewmodel/compact/tempi_compact_period_controller.h"

#include "data/api/tempi_compact_period_api.h"
#include "data/compact/tempi_compact_preparation_queue.h"
#include "domain/activity/tempi_cache_freshness.h"
#include "domain/zones/tempi_timezones.h"
#include "viewmodel/buckets/tempi_bucket_projection_controller.h"
#include "viewmodel/compact/tempi_overview_targets.h"
#include "viewmodel/tempi_overview_demand.h"

namespace tempi {

using Outcome = TempiOverviewCompactOutcome;

void TempiCompactPeriodController::Read::finishLease(Outcome outcome) const {
    if (lease) lease->finish(outcome);
}

void TempiCompactPeriodController::Read::cancelLease() const {
    if (lease) binding.viewModel()->compactPriority->cancel(*lease);
}

void TempiCompactPeriodController::update(TempiCompactPeriodSubject subject) {
    // Another view model needs a read of its own, even if its request key should come out the
    // same.
    if (subject.viewModel != subject_.viewModel) lastRequestKey_.reset();
    subject_ = std::move(subject);
    const AdminTempiroVm& vm = *subject_.viewModel;
    const DateRange period = subject_.range.value_or(vm.activeRange());
    const TempiCompactPeriodRequest request(trimmed(vm.selectedWorkspaceId),
                                            tempiSortedTargetUserUids(tempiOverviewFilters(vm)), period.start,
                                            period.end, vm.effectiveTimezone(), subject_.platform);
    if (subject_.wanted && tempiCompactReadPossible(vm, request)) return follow(request);

    // Nothing can be read for this subject, so the summary goes as well. With the identity and
    // request keys forgotten, the next possible read begins afresh.
    reset();
    summary_.reset();
    lastIdentityKey_.reset();
    lastRequestKey_.reset();
}

void TempiCompactPeriodController::onDetailReady() {
    progress_.detailReady = true;
    retryAfterDetail();
}

void TempiCompactPeriodController::dispose() {
    // Makes every host test handed out earlier fail, so bindings that are still held elsewhere
    // stop being current.
    subject_.wanted = false;
    reset();
}

bool TempiCompactPeriodController::compactExpected() const {
    // A period whose end equals its start never counts as expected, although it may still be read.
    return pendingLoad_ && !progress_.denied && !progress_.settled &&
           pendingLoad_->request.end > pendingLoad_->request.start;
}

QString tempiCompactPeriodIdentityKey(const AdminTempiroVm& vm, const TempiCompactPeriodRequest& request,
                                      const QString& cacheScope, const QString& identity) {
    // The scope and the identity hold every member, some times over: they are joined as they stand.
    const QString parts =
        Json(JsonArray{vm.actorUid(), request.params(), vm.toleranceFingerprint(), vm.selfOnly,
                       vm.isAppOwnerSupportWorkspaceSelected(), vm.effectiveGroupFilter(), vm.effectiveUserFilter()})
            .dump();
    return lengthPrefixed({parts, cacheScope, identity});
}

void TempiCompactPeriodController::follow(const TempiCompactPeriodRequest& request) {
    const AdminTempiroVm& vm = *subject_.viewModel;
    const TempiCompactAdmissionBinding binding(subject_.viewModel, request.userUids, hostTest());
    // The earlier capture is handed in so that its keys can be kept when the days are the same.
    captured_ = TempiBucketSnapshotDependencies::recapture(
        captured_,
        {request.range(), tempiPlatformBucketScope(subject_.cacheScope), request.timezone, request.userUids});
    const TempiBucketSnapshotDependencies& dependencies = captured_;
    // Written anew only when what it holds changes, as the controller is asked at each build.
    const QString identityKey = identityKeys_.get(
        {vm.actorUid(), request, vm.toleranceFingerprint(), vm.selfOnly, vm.isAppOwnerSupportWorkspaceSelected(),
         vm.effectiveGroupFilter(), vm.effectiveUserFilter(), subject_.cacheScope, subject_.identity},
        [&] { return tempiCompactPeriodIdentityKey(vm, request, subject_.cacheScope, subject_.identity); });
    const QString token = dependencies.token();
    // The identity's key tells where it ends, each of its parts coming after its length, so it is joined as it stands
    // rather than written again as a string, which would escape each quote of its list of members.
    const QString requestKey =
        requestKeys_.get({identityKey, vm.productivityCacheRevision, token, subject_.revision, binding.epoch(),
                          binding.guardSequence(), vm.today()},
                         [&] {
                             const QString current =
                                 Json(JsonArray{vm.productivityCacheRevision, token, subject_.revision, binding.epoch(),
                                                binding.guardSequence(), vm.today()})
                                     .dump();
                             QString key;
                             key.reserve(identityKey.size() + 1 + current.size());
                             return key.append(identityKey).append(u'\n').append(current);
                         });
    if (requestKey != lastRequestKey_) {
        // Must run before the read is built: it invalidates the turns so far, and a turn taken
        // earlier would be out of date from the outset.
        reset();
        begin({.request = request,
               .endDay = std::min(request.end, vm.today()),
               .requestKey = requestKey,
               .denialKey = Json(JsonArray{vm.actorUid(), vm.effectiveWorkspaceId(), request.userUids}).dump(),
               .turn = requests_.current(),
               .dependencies = dependencies,
               .binding = binding},
              identityKey);
    }
    // Asked at every update, also when the request key is unchanged, since the dashboard load may
    // have stopped since the last one.
    recovery_.recover(binding);
}

TempiCurrentTest TempiCompactPeriodController::hostTest() {
    // The weak pointer keeps a stored test from holding the controller alive; once the controller
    // is gone the test is false.
    return [weak = std::weak_ptr(self<TempiCompactPeriodController>()), vm = subject_.viewModel] {
        const auto host = weak.lock();
        return host && host->subject_.wanted && host->subject_.viewModel == vm;
    };
}

void TempiCompactPeriodController::begin(Read read, const QString& identityKey) {
    const bool sameIdentity = std::exchange(lastIdentityKey_, identityKey) == identityKey;
    lastRequestKey_ = read.requestKey;
    // With the same identity and nothing remembered, the old summary stays on show as provisional.
    // With a new identity it is replaced even by null, so one scope's figures never appear under
    // another.
    if (auto remembered = memory_.read(read.requestKey, read.request, read.endDay); remembered || !sameIdentity)
        summary_ = std::move(remembered);

    const AdminTempiroVm& vm = *subject_.viewModel;
    // Only the active period takes a lease, because the view model's own load waits for that read
    // alone.
    if (!subject_.range && vm.compactPriority->enabled())
        read.lease = vm.compactPriority->begin(tempiOverviewCompactKey(vm, read.request));
    // A known denial is shown at once but does not stop the fetch below, whose answer can lift it.
    progress_.denied = deniedKeys_.contains(read.denialKey);
    // Decided once for each request. A read that is not admitted stays pending without a fetch,
    // and only a new `begin` asks again.
    progress_.admitted = read.binding.allowed();
    pendingLoad_ = std::move(read);
    if (progress_.admitted) fetch(*pendingLoad_);
}

void TempiCompactPeriodController::reset() {
    // The lease must be cancelled while the read that holds it still exists.
    if (pendingLoad_) pendingLoad_->cancelLease();
    pendingLoad_.reset();
    requests_.invalidate();
    retryTimer_.stop();
    progress_ = {};
}

// Takes the read by value, as a `reset` during the wait destroys `pendingLoad_`.
Future<> TempiCompactPeriodController::fetch(Read read) {
    progress_.loading = true;
    const std::shared_ptr<AdminTempiroVm> vm = read.binding.viewModel();
    const auto outcome = co_await settle(
        vm->compactReader->load({.request = read.request,
                                 .effectiveEnd = read.endDay,
                                 .splitAllowed = !summary_ && !progress_.retriedAfterDetail,
                                 .isCurrent = [read] { return read.isCurrent(); },
                                 .fetch = std::bind_front(TempiCompactPeriodApi::fetchCompactPeriod, vm->api())}));
    // A later request has cancelled this lease already, and may hold the same key.
    if (!read.turn.isLatest()) co_return;

    progress_.loading = false;
    if (read.isCurrent()) {
        if (!outcome.ok())
            reject(read, outcome.failure());
        else if (const auto response = outcome.value())
            accept(read, *response);
        conclude(read);
    } else {
        // The turn is still the latest, but the days or the admission have changed: the outcome is
        // dropped and the lease given back.
        read.cancelLease();
    }
    notifyListeners();
}

void TempiCompactPeriodController::accept(const Read& read, const TempiCompactPeriodResponse& response) {
    // An answer without a usable summary still lifts the denial, as it shows that access is
    // granted again.
    if (deniedKeys_.remove(read.denialKey)) progress_.denied = false;
    // A missing or outdated summary leaves `certified` false, so `conclude` marks the read as
    // settled.
    if (!response.summary || !TempiCompactSnapshotMemory::fresh(*response.summary, read.request, read.endDay)) return;
    memory_.save(read.requestKey, response.summary);
    summary_ = response.summary;
    progress_.certified = true;
    progress_.settled = false;
    progress_.preparationTimeout.reset();
    read.finishLease(Outcome::certified);
}

void TempiCompactPeriodController::reject(const Read& read, const Failure& failure) {
    if (failure.is<TempiCompactPeriodPreparationTimeout>()) progress_.preparationTimeout = failure;
    // Other failures leave the summary on show and the remembered ones alone.
    if (!failure.is<TempiCompactPeriodDenied>()) return;
    read.finishLease(Outcome::denied);
    // Every remembered summary goes, not just this request's, so that none can come back through
    // `begin` after a denial.
    memory_.clear();
    deniedKeys_.insert(read.denialKey);
    summary_.reset();
    progress_.denied = true;
    progress_.preparationTimeout.reset();
}

void TempiCompactPeriodController::conclude(const Read& read) {
    read.finishLease(Outcome::fallback);
    if (progress_.denied) return;
    progress_.settled = !progress_.certified;
    retryAfterDetail();
    // Today is taken in the request's timezone. A period that ended before it is not read again on
    // a timer.
    if (read.request.end >= tempiTodayForTimezone(read.request.timezone)) scheduleReread();
}

void TempiCompactPeriodController::retryAfterDetail() {
    // Called both when the detail arrives and when a read ends, so whichever comes last starts the
    // extra try. `admitted` also implies that `pendingLoad_` is set, as `reset` clears both
    // together.
    if (!progress_.detailReady || !progress_.admitted || progress_.retriedAfterDetail) return;
    if (progress_.certified || progress_.loading || progress_.denied) return;
    // Set before the fetch, whose own end leads back here; without it, a read that keeps giving
    // nothing would repeat without pause.
    progress_.retriedAfterDetail = true;
    fetch(*pendingLoad_);
}

void TempiCompactPeriodController::scheduleReread() {
    // A certified summary that is already two minutes old shortens the wait by two minutes; one
    // without `asOf`, or a read that gave none, waits the full time.
    const Duration age = progress_.certified ? now() - summary_->asOf.value_or(now()) : Duration();
    retryTimer_.start(std::max(kTempiLiveDayFreshness - age, Duration()), [this] {
        // Forgetting the key lets the next `update` begin the same request again. `pendingLoad_`
        // is still set here, as `reset` stops this timer when it clears the read.
        if (pendingLoad_->isCurrent()) lastRequestKey_.reset();
        notifyListeners();
    });
}

} // namespace tempi
