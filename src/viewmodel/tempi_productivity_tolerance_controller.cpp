/*
 * Holds the productivity tolerance policy of a workspace with its history and a month's
 * comparison, and saves changes to it. Reads take a turn from generation_, and an answer is
 * dropped once a newer turn has begun or the controller is disposed. load reads the policy first
 * and then the details, if they were asked for. A change goes through applyChange to adopt, which
 * takes over the new policy, reads the details again and then tells the owner.
 */
#include "viewmodel/tempi_productivity_tolerance_controller.h"

#include "data/api/tempi_productivity_tolerance_timeline_api.h"
#include "domain/zones/tempi_timezones.h"

namespace tempi {

namespace Tolerance = TempiProductivityToleranceTimelineRepository;

namespace {

const QString kUnavailable = u"La configuration de productivité est indisponible."_s;
const QString kRefused = u"Enregistrement refusé ou indisponible."_s;

// Expects the first of a month: 2024-02-01 gives 2024-03-01, then 2024-02-29.
QDate lastDayOf(QDate month) {
    return month.addMonths(1).addDays(-1);
}

} // namespace

// The month depends on the zone: at 23:30 UTC on 31 January it is already February in Paris, and
// the result is 1 February.
QDate tempiCurrentToleranceMonth(const QString& timezone) {
    const QDate today = tempiNowForTimezone(timezone).date();
    return {today.year(), today.month(), 1};
}

TempiProductivityToleranceController::TempiProductivityToleranceController(Inputs inputs)
    : inputs_(std::move(inputs)), selectedMonth_(tempiCurrentToleranceMonth(inputs_.timezone)) {}

void TempiProductivityToleranceController::notify() {
    if (!disposed_) notifyListeners();
}

Future<void> TempiProductivityToleranceController::load() {
    if (disposed_) co_return;
    const auto turn = generation_.next();
    loading_ = true;
    // A details load overtaken by this turn returns without clearing its flags, so they are
    // cleared here.
    detailsLoading_ = false;
    comparisonLoading_ = false;
    error_.reset();
    notify();

    const auto loaded = co_await Tolerance::fetchTolerancePolicy(inputs_.service->api(), inputs_.workspaceId);
    // Checked after each wait, because a newer load, a saved change or dispose() may have come in
    // between.
    if (disposed_ || !turn.isLatest()) co_return;
    if (!loaded) {
        loading_ = false;
        error_ = kUnavailable;
        co_return notify();
    }
    policy_ = loaded;
    // The flag is read after the policy has arrived, so a request for the details made during the
    // wait is still met.
    if (detailsWanted_) co_await loadOwnerDetails(turn);
    if (disposed_ || !turn.isLatest()) co_return;
    loading_ = false;
    notify();
}

Future<void> TempiProductivityToleranceController::loadFutureDetails() {
    // Set before the checks, so that a load under way finds it and later reloads include the
    // details too.
    detailsWanted_ = true;
    // A policy load under way, even one that reloads the policy already held, loads the details itself.
    if (disposed_ || loading_ || !mayEdit() || detailsLoading_) co_return;
    co_await loadOwnerDetails(generation_.next());
}

Future<void> TempiProductivityToleranceController::loadOwnerDetails(Generation::Turn turn) {
    // A policy that no longer lets the user edit also takes away the details read under an earlier
    // one.
    if (!mayEdit()) {
        history_.clear();
        comparison_.reset();
        co_return;
    }
    detailsLoading_ = true;
    comparisonLoading_ = true;
    notify();

    const auto& api = inputs_.service->api();
    const QString workspace = policy_->workspaceId;
    // Both reads are asked for before either is awaited, so the second does not have to wait for
    // the first to end.
    auto history = Tolerance::fetchToleranceHistory(api, workspace);
    auto comparison = Tolerance::fetchToleranceComparison(
        api, {workspace, selectedMonth_, lastDayOf(selectedMonth_), inputs_.timezone});
    auto events = co_await history;
    auto compared = co_await comparison;
    // The two answers are stored together or not at all, so the history and the comparison come
    // from the same turn.
    if (disposed_ || !turn.isLatest()) co_return;
    history_ = std::move(events);
    comparison_ = compared;
    detailsLoading_ = false;
    comparisonLoading_ = false;
    notify();
}

// A failure ends here as error_ and is not passed on, so callers of the save methods see it on the
// controller and not in the future.
Future<void> TempiProductivityToleranceController::mutate(Change change) {
    const auto applied = co_await settle(applyChange(change));
    if (!applied.ok() && !disposed_) {
        error_ = kRefused;
        notify();
    }
}

Future<void> TempiProductivityToleranceController::applyChange(Change change) {
    // A change asked for while another is being saved is dropped, not queued, and ends without an
    // error.
    if (disposed_ || saving_ || !mayEdit()) co_return;
    saving_ = true;
    error_.reset();
    notify();

    const auto changed =
        co_await settle(Tolerance::applyToleranceChange(inputs_.service->api(), policy_->workspaceId, change));
    if (disposed_) co_return;
    if (!changed.ok()) {
        // adopt clears the flag after a success but is not reached on this path. Left set, it
        // would block later changes.
        saving_ = false;
        notify();
        changed.failure().rethrow();
    }
    co_await adopt(changed.value());
}

// Finds out from the policy read again whether a change was applied: true when it holds the
// change, false when it does not, and a StateError when it cannot be read. Only a change found
// there is adopted.
Future<bool> TempiProductivityToleranceController::changeLanded(Change change) {
    if (disposed_ || !policy_) co_return false;
    const auto read = co_await Tolerance::fetchTolerancePolicy(inputs_.service->api(), policy_->workspaceId);
    if (disposed_) co_return false;
    if (!read) throw StateError(u"The tolerance policy could not be read again."_s);
    if (!Tolerance::toleranceChangeHolds(*read, change)) co_return false;
    // Set as in applyChange, since adopt ends by clearing it.
    saving_ = true;
    notify();
    co_await adopt(*read);
    co_return true;
}

Future<void> TempiProductivityToleranceController::adopt(TempiProductivityTolerancePolicy changed) {
    // Whatever started meanwhile (the details of the future tab, another month) is overtaken: the change is applied,
    // and the details are read again for the new policy.
    policy_ = changed;
    // A policy load overtaken by the turn below returns without clearing this flag, and while it
    // is set no details or comparison are read.
    loading_ = false;
    const auto turn = generation_.next();
    if (detailsWanted_) co_await loadOwnerDetails(turn);
    if (disposed_) co_return;
    // Not tied to the turn: the save is over even if a newer read has overtaken the details.
    saving_ = false;
    notify();
    // Called last, when the policy is in place and saving_ is cleared.
    if (inputs_.onChanged) co_await inputs_.onChanged();
}

Future<void> TempiProductivityToleranceController::saveBaseline(int seconds) {
    return mutate({Change::Kind::baseline, seconds});
}

Future<void> TempiProductivityToleranceController::appendFuture(int additionalSeconds) {
    return mutate({Change::Kind::future, additionalSeconds});
}

// The change carries a single number, so the choice travels as 1 or 0.
Future<void> TempiProductivityToleranceController::setFutureIncluded(bool included) {
    return mutate({Change::Kind::mode, included ? 1 : 0});
}

// selectedMonth_ is the first of its month, so stepping back from 2025-01-01 gives 2024-12-01.
Future<void> TempiProductivityToleranceController::previousMonth() {
    return selectMonth(selectedMonth_.addMonths(-1));
}

Future<void> TempiProductivityToleranceController::nextMonth() {
    return selectMonth(selectedMonth_.addMonths(1));
}

Future<void> TempiProductivityToleranceController::selectMonth(QDate month) {
    if (disposed_) co_return;
    // Brought back to the first of the month, which lastDayOf relies on.
    selectedMonth_ = {month.year(), month.month(), 1};
    notify();
    co_await reloadComparison();
}

Future<void> TempiProductivityToleranceController::reloadComparison() {
    // A policy load under way reads the details of the month now selected; overtaking it would leave it unfinished.
    if (disposed_ || loading_ || !mayEdit()) co_return;
    const auto turn = generation_.next();
    // Dropped before the read, so that the old month's figures do not stand under the new month
    // while it runs.
    comparison_.reset();
    comparisonLoading_ = true;
    notify();

    auto compared = co_await Tolerance::fetchToleranceComparison(
        inputs_.service->api(), {policy_->workspaceId, selectedMonth_, lastDayOf(selectedMonth_), inputs_.timezone});
    if (disposed_ || !turn.isLatest()) co_return;
    comparison_ = compared;
    comparisonLoading_ = false;
    notify();
}

// Calls still waiting come back later: disposed_ keeps them from notifying listeners, and the
// invalidated turn makes them drop their answers.
void TempiProductivityToleranceController::dispose() {
    disposed_ = true;
    generation_.invalidate();
}

} // namespace tempi
