// Ties a compact read to the dashboard load that admits it, and restarts that load when nobody else will.
#pragma once

#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

class TempiCompactAdmissionBinding {
public:
    /// `hostCurrent` tells whether the view that reads is still on show, for this view model.
    TempiCompactAdmissionBinding(std::shared_ptr<AdminTempiroVm> viewModel, QStringList userUids,
                                 TempiCurrentTest hostCurrent);

    const std::shared_ptr<AdminTempiroVm>& viewModel() const { return vm_; }
    int epoch() const { return epoch_; }
    int guardSequence() const { return guard_ ? guard_->sequence() : 0; }

    /// A read may start.
    bool allowed() const;
    /// A read that has started may still publish.
    bool isCurrent() const;
    /// The read waits for a dashboard load that is neither running nor about to.
    bool needsRecovery() const;

private:
    bool guardHolds() const { return !guard_ || guard_->isCurrent(); }
    bool scopeCurrent() const;
    bool matchesTargets() const;

    std::shared_ptr<AdminTempiroVm> vm_;
    QStringList userUids_;
    TempiCurrentTest hostCurrent_;
    QString contextKey_;
    int epoch_;
    std::shared_ptr<const TempiOverviewMetadataGuard> guard_;
};

class TempiCompactAdmissionRecovery {
public:
    /// `afterFrame` must drop its callbacks once this object is gone.
    explicit TempiCompactAdmissionRecovery(Callback<Callback<>> afterFrame) : afterFrame_(std::move(afterFrame)) {}

    /// Forces at most one refresh a frame, and only if the latest binding still needs it by then.
    void recover(const TempiCompactAdmissionBinding& binding);

private:
    Callback<Callback<>> afterFrame_;
    std::optional<TempiCompactAdmissionBinding> latest_;
    bool scheduled_ = false;
};

} // namespace tempi
