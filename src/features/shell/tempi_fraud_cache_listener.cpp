#include "features/shell/tempi_fraud_cache_listener.h"

#include "ui/view/state.h"
#include "viewmodel/tempi_dashboard_purge.h"

namespace tempi {
namespace {

constexpr Duration kRevalidationPeriod = 120s;

class FraudCacheListenerState : public StateOf<TempiFraudCacheListener> {
    void started() override {
        changes_ = TempiProductivityCacheChanges::stream().listen([this](const TempiProductivityCacheChange& change) {
            tempiApplyProductivityChange(*inputs().viewModel, *inputs().cache, inputs().actorUid, change);
        });
        timer_.startPeriodic(kRevalidationPeriod, [this] { revalidate(*inputs().viewModel); });
    }

    static void revalidate(AdminTempiroVm& vm) {
        if (tempiAnyCalculationPending(vm.dailySummaries))
            vm.refreshDashboardData({.forceNetwork = true});
        else
            vm.revalidateProductivityCaches();
    }

    void disposed() override {
        timer_.stop();
        changes_.cancel();
    }

    View build(Context) override { return inputs().child; }

    Subscription changes_;
    Timer timer_;
};

} // namespace

std::shared_ptr<ViewState> TempiFraudCacheListener::createState() {
    return std::make_shared<FraudCacheListenerState>();
}

} // namespace tempi
