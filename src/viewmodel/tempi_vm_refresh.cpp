// The full refresh: the workspaces, then the scope's snapshot and the control center, then the figures.
#include "core/literals.h"
#include "core/log.h"
#include "viewmodel/admin_tempiro_vm.h"
#include "viewmodel/tempi_overview_demand.h"

namespace tempi {

class AdminTempiroVm::Refresh : public Shared {
public:
    explicit Refresh(std::shared_ptr<AdminTempiroVm> vm) : vm_(std::move(vm)) {}

    Future<> run() {
        beginPhase();
        auto preparation = std::optional(vm_->overviewLifetime.beginPreparation());
        vm_->isLoading = vm_->isLoadingOnlineUsers = true;
        vm_->isLoadingActivity = !vm_->activityLoaded;
        vm_->notifyListeners();

        const auto prepared = co_await settle(prepare());
        preparation.reset();
        if (!prepared.ok() && turn_.isLatest() && ownsCurrentPreparation()) vm_->showLoadFailure();
        const bool mayLoad = prepared.ok() && prepared.value() && ownsCurrentPreparation();

        co_await all(mayLoad ? loadMetrics() : Future<>::ready(), controlCenter_, screenshots_, onlineUsers_);
        if (mayLoad && needsSecondLoad()) co_await vm_->refreshDashboardData();
        settleFlags();
        if (!prepared.ok()) prepared.failure().rethrow();
    }

private:
    /// False when the refresh was overtaken on the way.
    Future<bool> prepare() {
        co_await vm_->vmEnsureAccessibleWorkspacesLoaded(vm_->workspaceOptions.isEmpty());
        if (vm_->screenshotsEnabled) screenshots_ = vm_->refreshScreenshots();
        co_await showSnapshot();
        if (const auto settings = co_await settle(vm_->refreshSettings()); !settings.ok())
            debugLog(u"[TEMPI][VM] settings preload error: " + settings.failure().kind());

        // Leaving the overview, or the page for a moment, ends the phase but not the refresh.
        if (phase_ && !phase_->ownerCurrent() && ownsCurrentPreparation()) beginPhase();
        if (vm_->isDisposed || (phase_ && !phase_->ownerCurrent())) co_return false;

        controlCenter_ = vm_->refreshControlCenterData(phase_);
        onlineUsers_ = loadOnlineUsers();
        if (teamWasUnknown_) screenshots_ = all(screenshots_, reloadTeamScreenshots());
        if (phase_) co_await consultWitness();
        if (!metadataAccepted_) co_await waitForMembers();
        co_return true;
    }

    /// Cancels the phase of the refresh before. There is one only while the overview is shown.
    void beginPhase() {
        if (vm_->metadataPhase_) vm_->metadataPhase_->cancel();
        phase_.reset();
        if (vm_->compactPriority->enabled() && userUid_) {
            phase_ = std::make_shared<TempiOverviewMetadataPhase>(
                [vm = vm_.get(), epoch = vm_->overviewLifetime.activityEpoch(), userUid = userUid_] {
                    return !vm->isDisposed && vm->compactPriority->enabled() && vm->overviewLifetime.active() &&
                           vm->overviewLifetime.activityEpoch() == epoch && vm->actorUid() == userUid;
                });
        }
        vm_->metadataPhase_ = phase_;
    }

    bool ownsCurrentPreparation() const {
        return !vm_->isDisposed && vm_->overviewLifetime.active() && vm_->actorUid() == userUid_ &&
               (!phase_ || phase_->ownsPreparation());
    }

    Future<> showSnapshot() {
        const QString key = vm_->vmDashboardCacheKey();
        const auto snapshot = co_await vm_->snapshotCache->hydrate(key);
        if (!snapshot || vm_->isDisposed || key != vm_->vmDashboardCacheKey()) co_return;
        vm_->vmRestoreDashboardSnapshot(*snapshot);
        vm_->notifyListeners();
    }

    Future<> loadOnlineUsers() {
        co_await controlCenter_;
        if (ownsCurrentPreparation()) co_await vm_->refreshOnlineUsers();
    }

    /// A gallery that was asked for before the team's members were known has come back empty.
    Future<> reloadTeamScreenshots() {
        co_await controlCenter_;
        if (!vm_->screenshotsEnabled || !ownsCurrentPreparation()) co_return;
        vm_->screenshotLoadController->stopSharing();
        co_await vm_->refreshScreenshots();
    }

    /// A snapshot of other members than the witness's is of no use.
    Future<> consultWitness() {
        phase_->observe(controlCenter_);
        if (!co_await phase_->published() || !phase_->isCurrent()) co_return;
        const auto witness = *phase_->witness();
        const auto snapshot = co_await vm_->snapshotCache->hydrate(witness.cacheKey);
        forceNetwork_ = snapshot && toSet(snapshot->scopedUserUids) != toSet(witness.memberUids);
        metadataAccepted_ = phase_->isCurrent() && !forceNetwork_;
    }

    Future<> waitForMembers() {
        if (ownsCurrentPreparation()) co_await untilOvertaken(controlCenter_);
        const bool hasTargets = vm_->effectiveUserFilter() ||
                                (!vm_->selfOnly && vm_->effectiveWorkspaceId() && vm_->hasCurrentOverviewTargets());
        if (ownsCurrentPreparation() && !(vm_->compactPriority->enabled() && hasTargets))
            co_await untilOvertaken(onlineUsers_);
    }

    Future<> untilOvertaken(const Future<>& stage) const { return phase_ ? phase_->untilCancelled(stage) : stage; }

    Future<> loadMetrics() {
        generation_ = vm_->dashboardGeneration + 1;
        if (metadataAccepted_) {
            vm_->overviewLifetime.guardMetadata(
                generation_, [phase = phase_] { return phase->isCurrent(); },
                [phase = phase_] { return !phase->producerFinished() && phase->ownerCurrent(); });
        }
        if (!TempiDashboardMetricDemand::needed(*vm_)) return Future<>::ready();
        return vm_->refreshDashboardData({.forceNetwork = forceNetwork_});
    }

    /// The witness ceased to hold, which stopped the load that relied on it.
    bool needsSecondLoad() const {
        if (!metadataAccepted_ || phase_->isCurrent() || !TempiDashboardMetricDemand::needed(*vm_)) return false;
        const bool leftUnfinished =
            vm_->dashboardGeneration == generation_ && (vm_->isLoading || vm_->isLoadingActivity);
        return phase_->ownerCurrent() || (leftUnfinished && ownsCurrentPreparation());
    }

    /// Lowers the flags that were raised for a load that never started.
    void settleFlags() {
        if (!vm_->screenshotsEnabled) vm_->screenshots.clear();
        if (!turn_.isLatest()) return;
        if (vm_->endedOnlineUsersGeneration_ == vm_->onlineUsersGeneration) vm_->isLoadingOnlineUsers = false;
        if (!TempiDashboardMetricDemand::needed(*vm_)) vm_->isLoading = vm_->isLoadingActivity = false;
        vm_->notifyListeners();
    }

    const std::shared_ptr<AdminTempiroVm> vm_;
    const OptionalText userUid_ = vm_->actorUid();
    const Generation::Turn turn_ = vm_->refreshes_.next();
    const bool teamWasUnknown_ =
        vm_->lacksFilteredTeam() || (vm_->effectiveGroupFilter() && vm_->memberDirectory().isEmpty());
    std::shared_ptr<TempiOverviewMetadataPhase> phase_;
    Future<> screenshots_ = Future<>::ready();
    Future<> controlCenter_ = Future<>::ready();
    Future<> onlineUsers_ = Future<>::ready();
    /// The figures may be loaded on the witness's word, before the control center has ended.
    bool metadataAccepted_ = false;
    bool forceNetwork_ = false;
    int generation_ = 0;
};

Future<> AdminTempiroVm::loadInitial() {
    compactAdmission.prepare();
    vmLoadLocalTimezonePreference();
    co_await refreshAll();
}

Future<> AdminTempiroVm::refreshAll() {
    if (isDisposed) return Future<>::ready();
    return std::make_shared<Refresh>(self<AdminTempiroVm>())->run();
}

} // namespace tempi
