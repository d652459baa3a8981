/*
 * Follows one long dashboard operation from its start until its banner is cleared, and notifies
 * listeners on the way. run() turns a second operation away, while queued refreshes form a chain
 * and each waits until nothing is running. Every operation that starts takes a new generation
 * number, under which its data is settled separately from the end of the action. If the settlement
 * comes first it rests in settled_; if the wait comes first its completer rests in waiters_.
 */
#include "viewmodel/tempi_dashboard_operation_controller.h"

#include "core/date_time.h"
#include "core/numbers.h"
#include "domain/zones/tempi_timezones.h"

namespace tempi {
namespace {

using enum TempiDashboardOperationPhase;

constexpr Duration kStatusRetention = 120s;
constexpr Duration kPrimaryDataTimeout = 20s;
constexpr Duration kStopwatchTick = 1s;
constexpr int kRememberedGenerations = 5;

QString formatStopwatch(Duration span) {
    // Minutes are not wrapped at the hour: 3,700 seconds give 61 minutes and 40 seconds.
    return padded(inMinutes(span)) + u':' + padded(inSeconds(span) % 60);
}

QString formatDuration(Duration span) {
    // Rounds to tenths before formatting: 1,260 ms become 13 tenths, shown as "1,3 s" with the
    // French decimal comma.
    const qint64 tenths = roundToInt64(double(inMilliseconds(span)) / 100);
    return fixedTrimmed(double(tenths) / 10, 1).replace(u'.', u',') + u" s";
}

QString formatTime(Instant time, const OptionalText& timezone) {
    return formatDate(tempiNowForTimezone(timezone, time), u"HH:mm:ss");
}

} // namespace

OptionalText TempiDashboardOperationController::bannerMessage(const OptionalText& timezone) const {
    if (!status_) return std::nullopt;
    const bool purge = status_->kind == TempiDashboardOperationKind::cachePurge;
    const Duration span = status_->elapsedAt(now());
    if (status_->phase == running) {
        const QString activity = purge ? u"Vidange du cache en cours"_s : u"Actualisation des données en cours"_s;
        return activity + u" · " + formatStopwatch(span);
    }
    if (status_->phase == failed)
        return purge ? u"La vidange du cache a échoué."_s : u"L'actualisation des données a échoué."_s;
    const QString outcome = purge ? u"Cache vidé en "_s : u"Actualisation terminée en "_s;
    return outcome + formatDuration(span) + u" à " + formatTime(status_->finishedAt.value_or(now()), timezone);
}

Future<bool> TempiDashboardOperationController::run(TempiDashboardOperationKind kind, Task<> action,
                                                    std::optional<QDate> refreshLocalDay) {
    if (disposed_ || isRunning()) co_return false;
    // The clearing timer of the previous operation would otherwise reset the status of this one.
    clearing_.stop();
    ++primaryDataGeneration_;
    refreshLocalDay_ = refreshLocalDay;
    status_ = {.kind = kind, .phase = running, .startedAt = now()};
    // finish() has completed the old completer. Queued refreshes need a fresh one that stays open
    // until this operation ends.
    done_ = {};
    // The tick only notifies; bannerMessage works out the elapsed time from startedAt whenever it
    // is called.
    ticker_.startPeriodic(kStopwatchTick, [this] { notifyListeners(); });
    notifyListeners();

    try {
        co_await action();
    } catch (...) {
        // dispose() has already reset status_, which finish() would dereference. The error ends
        // here and the caller gets true, since the operation did start.
        if (disposed_) co_return true;
        finish(failed);
        throw;
    }
    if (!disposed_) finish(completed);
    co_return true;
}

void TempiDashboardOperationController::finish(TempiDashboardOperationPhase phase) {
    ticker_.stop();
    status_->phase = phase;
    status_->finishedAt = now();
    // Completed after the phase has changed, so that a queued refresh that wakes up finds
    // isRunning() false.
    done_.complete();
    clearing_.start(kStatusRetention, [this] {
        status_.reset();
        notifyListeners();
    });
    notifyListeners();
}

Future<bool> TempiDashboardOperationController::runQueued(Task<> action, std::optional<QDate> refreshLocalDay) {
    // Each call waits on the tail left by the one before, so refreshes queued as A, B, C run in
    // that order.
    queueTail_ = runAfter(queueTail_, std::move(action), refreshLocalDay);
    return queueTail_;
}

Future<bool> TempiDashboardOperationController::runAfter(Future<bool> previous, Task<> action,
                                                         std::optional<QDate> refreshLocalDay) {
    // settle() lets the next refresh have its turn even if the previous one failed. The loop then
    // tests again after each end, because a direct run() may have started in between.
    co_await settle(previous);
    while (isRunning()) co_await done_.future();
    co_return co_await run(TempiDashboardOperationKind::dataRefresh, std::move(action), refreshLocalDay);
}

Future<void> TempiDashboardOperationController::waitForPrimaryDataGeneration(int generation) {
    if (disposed_) return Future<>::failed(StateError(u"Dashboard operation controller disposed."_s));
    // Generations start at 1, so zero or less means that no operation has begun and there is
    // nothing to wait for.
    if (generation <= 0) return Future<>::ready();
    // The early outcome is taken out of the map, so it serves one wait.
    if (const auto early = settled_.extract(generation))
        return early.mapped() ? Future<>::failed(*early.mapped()) : Future<>::ready();
    // operator[] creates the completer or finds the existing one; several waits for a generation
    // share it and end together.
    return awaitSettlement(generation, waiters_[generation]);
}

Future<void> TempiDashboardOperationController::awaitSettlement(int generation, Completer<> waiter) {
    co_await settle(withTimeout(waiter.future(), kPrimaryDataTimeout));
    // The completer itself is asked, not the timed wait, so data that arrives right at the limit
    // still counts.
    if (waiter.isCompleted()) co_return waiter.future().result();
    // The completer is compared as well as the number, so an entry made later for the same
    // generation stays.
    std::erase_if(waiters_, [&](const auto& entry) { return entry.first == generation && entry.second == waiter; });
    throw TimeoutError(u"Primary dashboard data did not settle in time."_s);
}

void TempiDashboardOperationController::settlePrimaryDataGeneration(int generation, std::optional<Failure> error) {
    if (disposed_) return;
    const auto waiter = waiters_.extract(generation);
    if (!waiter) {
        settled_.insert_or_assign(generation, error);
        // Settling generation 9 erases 4 and below, which leaves at most 5 to 9.
        settled_.erase(settled_.begin(), settled_.upper_bound(generation - kRememberedGenerations));
    } else if (error) {
        waiter.mapped().fail(*error);
    } else {
        waiter.mapped().complete();
    }
}

void TempiDashboardOperationController::dispose() {
    disposed_ = true;
    ticker_.stop();
    clearing_.stop();
    // The map is emptied before anyone is told, so code that resumes cannot change it under the
    // loop.
    for (const auto& [generation, waiter] : std::exchange(waiters_, {}))
        waiter.fail(StateError(u"Dashboard operation disposed."_s));
    settled_.clear();
    // With the status gone before done_ completes, a queued refresh leaves its loop, and run()
    // then answers false because of disposed_.
    status_.reset();
    done_.complete();
}

} // namespace tempi
