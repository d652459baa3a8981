/*
 * Decides whether a load may still publish, from an activity epoch, a guard on the members and a
 * phase that can be cancelled. A generation is tracked when its load starts and may be bound to a
 * guard, and isCurrent then consults both. The phase hands a witness from the producer to the
 * refresh, and its first completion settles whether there is one.
 */
#include "viewmodel/tempi_overview_request_lifetime.h"

namespace tempi {

bool TempiOverviewMetadataGuard::isCurrent() const {
    cancelled_ = cancelled_ || !isCurrentCallback_();
    return !cancelled_;
}

bool TempiOverviewRequestLifetime::setActive(bool active) {
    if (active == active_) return false;
    active_ = active;
    // Leaving and coming back moves the epoch from 0 to 2, so a load tracked at 0 stays ended
    // although the page is active again.
    ++activityEpoch_;
    return true;
}

void TempiOverviewRequestLifetime::track(int generation, bool overviewShown) {
    trackedGeneration_ = generation;
    overviewTracked_ = overviewShown;
    trackedEpoch_ = activityEpoch_;
    if (generation == guardedGeneration_) return;
    // The guard is tested first because acceptGuard_ is empty whenever there is no guard.
    if (overviewShown && metadataGuard_ && acceptGuard_()) {
        guardedGeneration_ = generation;
        return;
    }
    guardedGeneration_.reset();
    metadataGuard_.reset();
    acceptGuard_ = {};
}

void TempiOverviewRequestLifetime::guardMetadata(int generation, TempiCurrentTest isCurrentCallback,
                                                 TempiCurrentTest acceptCallback) {
    guardedGeneration_ = generation;
    metadataGuard_ = std::make_shared<TempiOverviewMetadataGuard>(++guardSequence_, std::move(isCurrentCallback));
    acceptGuard_ = std::move(acceptCallback);
}

std::shared_ptr<const TempiOverviewMetadataGuard> TempiOverviewRequestLifetime::metadataGuardOf(int generation) const {
    return generation == guardedGeneration_ ? metadataGuard_ : nullptr;
}

bool TempiOverviewRequestLifetime::isCurrent(int generation) const {
    if (const auto guard = metadataGuardOf(generation); guard && !guard->isCurrent()) return false;
    // A generation that is neither guarded nor tracked counts as current here.
    return generation != trackedGeneration_ || !overviewTracked_ || (active_ && trackedEpoch_ == activityEpoch_);
}

Future<> TempiOverviewMetadataPhase::untilCancelled(const Future<>& work) const {
    Completer<> first;
    first.follow(work);
    cancelledSignal_.future().whenDone([first] { first.complete(); });
    return first.future();
}

void TempiOverviewMetadataPhase::observe(const Future<>& producer) {
    producer_ = producer;
    // The callback holds the completer, not the phase, which may be gone when the producer ends.
    // After a published witness, this false has no effect.
    producer.whenDone([published = published_] { published.complete(false); });
}

void TempiOverviewMetadataPhase::publish(TempiOverviewMetadataWitness witness,
                                         TempiCurrentTest metadataCurrentCallback) {
    if (published_.isCompleted() || !ownerCurrent() || !metadataCurrentCallback()) return;
    witness_ = std::move(witness);
    // Witness and guard are stored before the completion, so whoever it wakes finds both.
    metadata_.emplace(0, std::move(metadataCurrentCallback));
    published_.complete(true);
}

void TempiOverviewMetadataPhase::cancel() {
    cancelledSignal_.complete();
    published_.complete(false);
}

} // namespace tempi
