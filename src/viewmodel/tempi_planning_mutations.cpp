/*
 * Queues writes by making each one wait for tail_, a future that completes when the write before
 * it has ended, well or not. pending_ and failed_ are shared by the whole chain, so the write that
 * empties it can report for those before it.
 */
#include "viewmodel/tempi_planning_mutations.h"

#include "domain/schedule/tempi_schedule_patch.h"

namespace tempi {

Future<TempiPlanningMutationResult> TempiPlanningMutationCoordinator::run(QString mutationKey, Persist persist) {
    if (last_ && last_->first == mutationKey && !last_->second.isDone()) {
        const auto joined = last_->second;
        Completer<TempiPlanningMutationResult> result;
        joined.then([result](const Future<TempiPlanningMutationResult>& finished) {
            // performed keeps its default false, which tells the joining caller to leave the
            // result to the first one.
            result.complete({.success = !finished.failure() && finished.result().success});
        });
        return result.future();
    }
    if (onInvalidate_) onInvalidate_();
    ++pending_;
    const auto scheduled = persistOne(tail_, std::move(persist));
    last_ = std::pair(mutationKey, scheduled);
    // The tail carries no result, so a failed write does not hold back the next.
    Completer<> next;
    scheduled.then([next](const auto&) { next.complete(); });
    tail_ = next.future();
    return scheduled;
}

Future<TempiPlanningMutationResult> TempiPlanningMutationCoordinator::persistOne(Future<> previous, Persist persist) {
    co_await previous;
    bool ok = false;
    // Covers a persist() that throws before it gives a future, as well as a failed one. Either way
    // pending_ is still counted down.
    try {
        const Settled<bool> settled = co_await settle(persist());
        ok = settled.ok() && settled.value();
    } catch (...) {
        ok = false;
    }
    if (!ok) failed_ = true;
    --pending_;
    // With three writes queued and the first one failing, refresh is false, false, then true.
    // failed_ is then cleared for the next run of writes.
    const bool refresh = pending_ == 0 && failed_;
    if (refresh) failed_ = false;
    co_return TempiPlanningMutationResult{.success = ok, .refreshRequired = refresh, .performed = true};
}

TempiTeamScheduleMatrix TempiScheduleOperation::rollback(const TempiTeamScheduleMatrix& matrix) const {
    return tempiRollbackOptimisticSchedule(matrix, optimistic, base);
}

bool tempiPlanningMutationIsCurrent(int startGeneration, const OptionalText& startWorkspaceId, int currentGeneration,
                                    const OptionalText& currentWorkspaceId) {
    return startGeneration == currentGeneration && startWorkspaceId == currentWorkspaceId;
}

} // namespace tempi
