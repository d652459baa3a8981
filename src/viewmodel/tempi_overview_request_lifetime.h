// Whether a dashboard load may still publish, given what has happened to the page and to the overview's members.
#pragma once

#include "core/future.h"
#include "data/projection/tempi_current_request.h"

#include <QScopeGuard>
#include <QStringList>

namespace tempi {

/// Current until its test first says otherwise, and never again.
class TempiOverviewMetadataGuard {
public:
    TempiOverviewMetadataGuard(int sequence, TempiCurrentTest isCurrentCallback)
        : sequence_(sequence), isCurrentCallback_(std::move(isCurrentCallback)) {}

    int sequence() const { return sequence_; }
    bool isCurrent() const;

private:
    int sequence_;
    TempiCurrentTest isCurrentCallback_;
    mutable bool cancelled_ = false;
};

class TempiOverviewRequestLifetime {
public:
    bool active() const { return active_; }
    int activityEpoch() const { return activityEpoch_; }
    /// True when that was a change, which ends for good a load that was started on the overview.
    bool setActive(bool active);

    /// While something prepares a load, nobody else needs to start one.
    bool isPreparing() const { return preparations_ > 0; }
    /// The preparation lasts as long as the result.
    [[nodiscard]] auto beginPreparation() {
        ++preparations_;
        return qScopeGuard([this] { --preparations_; });
    }

    void track(int generation, bool overviewShown);
    /// Binds a generation to the overview's members. A later one takes the guard over while `acceptCallback` allows
    /// it.
    void guardMetadata(int generation, TempiCurrentTest isCurrentCallback, TempiCurrentTest acceptCallback);
    /// Null unless that generation is the guarded one.
    std::shared_ptr<const TempiOverviewMetadataGuard> metadataGuardOf(int generation) const;
    bool isCurrent(int generation) const;

private:
    bool active_ = true;
    bool overviewTracked_ = false;
    int activityEpoch_ = 0;
    int trackedEpoch_ = 0;
    int trackedGeneration_ = -1;
    int preparations_ = 0;
    std::optional<int> guardedGeneration_;
    int guardSequence_ = 0;
    std::shared_ptr<const TempiOverviewMetadataGuard> metadataGuard_;
    TempiCurrentTest acceptGuard_;
};

/// Who the overview of a past period is about, to be compared with the snapshot stored under the key.
struct TempiOverviewMetadataWitness {
    QString cacheKey;
    QStringList memberUids;
};

/// Where a full refresh meets the control-center load that it started: the load publishes a witness, and the refresh
/// can then load the figures without waiting for the rest.
class TempiOverviewMetadataPhase {
public:
    explicit TempiOverviewMetadataPhase(TempiCurrentTest ownerCurrentCallback)
        : ownerCurrentCallback_(std::move(ownerCurrentCallback)) {}

    /// False once a later refresh has begun, or the view model is disposed.
    bool ownsPreparation() const { return !cancelledSignal_.isCompleted(); }
    bool ownerCurrent() const { return ownsPreparation() && ownerCurrentCallback_(); }
    /// True while there is a witness and it still holds.
    bool isCurrent() const { return ownerCurrent() && metadata_ && metadata_->isCurrent(); }
    bool producerFinished() const { return producer_ && producer_->isDone(); }
    const std::optional<TempiOverviewMetadataWitness>& witness() const { return witness_; }

    /// True with the witness; false when the producer ends, or the phase is cancelled, without one.
    Future<bool> published() const { return published_.future(); }
    /// Ends when `work` does or when the phase is cancelled.
    Future<> untilCancelled(const Future<>& work) const;

    void observe(const Future<>& producer);
    /// Only the first witness that is current counts.
    void publish(TempiOverviewMetadataWitness witness, TempiCurrentTest metadataCurrentCallback);
    void cancel();

private:
    TempiCurrentTest ownerCurrentCallback_;
    Completer<bool> published_;
    Completer<> cancelledSignal_;
    std::optional<Future<>> producer_;
    std::optional<TempiOverviewMetadataWitness> witness_;
    std::optional<TempiOverviewMetadataGuard> metadata_;
};

} // namespace tempi
