/*
 * Captures the dashboard context, admission epoch and metadata guard at the moment a compact read
 * is planned, and later compares them with the view model's present state. `allowed` answers for a
 * start, `isCurrent` for a publication, and `needsRecovery` finds a read left waiting. The
 * recovery class acts on that last answer after a frame, with one forced refresh.
 */
#include "viewmodel/compact/tempi_compact_admission_binding.h"

#include "viewmodel/compact/tempi_overview_targets.h"
#include "viewmodel/tempi_overview_demand.h"

namespace tempi {

TempiCompactAdmissionBinding::TempiCompactAdmissionBinding(std::shared_ptr<AdminTempiroVm> viewModel,
                                                           QStringList userUids, TempiCurrentTest hostCurrent)
    : vm_(std::move(viewModel)),
      userUids_(std::move(userUids)),
      hostCurrent_(std::move(hostCurrent)),
      contextKey_(vm_->compactAdmission.active() ? vm_->vmDashboardCacheKey() : QString()),
      epoch_(vm_->compactAdmission.epoch()),
      guard_(vm_->overviewLifetime.metadataGuardOf(vm_->dashboardGeneration)) {}

bool TempiCompactAdmissionBinding::allowed() const {
    return guardHolds() && vm_->compactAdmission.allows(contextKey_, userUids_);
}

bool TempiCompactAdmissionBinding::isCurrent() const {
    // Stricter than `allowed`: the host, the scope and the epoch taken at construction must hold
    // too, so a new epoch ends a running read.
    return scopeCurrent() && vm_->compactAdmission.allows(contextKey_, userUids_, epoch_);
}

bool TempiCompactAdmissionBinding::needsRecovery() const {
    const TempiOverviewCompactAdmission& admission = vm_->compactAdmission;
    if (!admission.active() || allowed() || !scopeCurrent()) return false;
    if (!vm_->compactPriority->enabled() || vm_->isLoading || !vm_->hasDashboardData || vm_->errorMessage) return false;
    if (!vm_->overviewLifetime.active() || vm_->overviewLifetime.isPreparing()) return false;
    const bool underWay = admission.hasStartedContext(contextKey_) && !admission.hasCompletedContext(contextKey_);
    // A load that has started but not completed counts as under way only while its request is
    // still the dashboard's current one.
    return !underWay || !vm_->vmIsCurrentDashboardRequest({vm_->dashboardGeneration, contextKey_});
}

bool TempiCompactAdmissionBinding::scopeCurrent() const {
    if (!hostCurrent_() || vm_->isDisposed || !guardHolds()) return false;
    return !vm_->compactAdmission.active() || (vm_->vmDashboardCacheKey() == contextKey_ && matchesTargets());
}

bool TempiCompactAdmissionBinding::matchesTargets() const {
    // The lists are compared in order, so `userUids_` must come from the same sorting.
    return tempiSortedTargetUserUids(tempiOverviewFilters(*vm_)) == userUids_;
}

void TempiCompactAdmissionRecovery::recover(const TempiCompactAdmissionBinding& binding) {
    // Kept even when a callback is already scheduled, so that the callback judges the newest
    // binding and not the one that scheduled it.
    latest_ = binding;
    if (scheduled_ || !binding.needsRecovery()) return;
    scheduled_ = true;
    afterFrame_([this] {
        scheduled_ = false;
        if (latest_->needsRecovery()) latest_->viewModel()->refreshDashboardData({.forceNetwork = true});
    });
}

} // namespace tempi
