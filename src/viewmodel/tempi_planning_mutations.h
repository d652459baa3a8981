// The planning page shows each edit at once and saves the edits in the background, one after the other. A write that
// repeats the last one queued while it is still pending joins it instead of being sent twice.
#pragma once

#include "core/future.h"
#include "core/text.h"
#include "domain/schedule/tempi_schedule_matrix.h"

namespace tempi {

struct TempiPlanningMutationResult {
    // The write was confirmed.
    bool success = false;
    // This write emptied the queue after one or more failures: the page goes back to what the backend holds.
    bool refreshRequired = false;
    // False when it joined an identical write already queued, whose caller applies the result.
    bool performed = false;
};

class TempiPlanningMutationCoordinator : public Shared {
public:
    using Persist = std::function<Future<bool>()>;

    // Told of every newly queued write, so that a planning load still running is dropped.
    explicit TempiPlanningMutationCoordinator(Callback<> onInvalidate) : onInvalidate_(std::move(onInvalidate)) {}

    Future<TempiPlanningMutationResult> run(QString mutationKey, Persist persist);

    int pending() const { return pending_; }

private:
    Future<TempiPlanningMutationResult> persistOne(Future<> previous, Persist persist);

    Callback<> onInvalidate_;
    int pending_ = 0;
    bool failed_ = false;
    Future<> tail_ = Future<>::ready();
    // The last write queued, while it is queued or running. Only it may be joined: an earlier identical write that
    // another one follows would otherwise let the later one win in silence.
    std::optional<std::pair<QString, Future<TempiPlanningMutationResult>>> last_;
};

// One edit of the page: shown at once as `optimistic`, saved by `persist`, undone where it still shows.
struct TempiScheduleOperation {
    TempiTeamScheduleMatrix base;
    TempiTeamScheduleMatrix optimistic;
    std::function<Future<bool>()> persist;
    QString mutationKey;
    QString failureMessage;

    TempiTeamScheduleMatrix rollback(const TempiTeamScheduleMatrix& matrix) const;
};

// Whether a write's result still concerns the page: the same view and the same workspace as when it began.
bool tempiPlanningMutationIsCurrent(int startGeneration, const OptionalText& startWorkspaceId, int currentGeneration,
                                    const OptionalText& currentWorkspaceId);

} // namespace tempi
