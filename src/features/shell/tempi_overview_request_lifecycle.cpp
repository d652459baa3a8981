#include "features/shell/tempi_overview_request_lifecycle.h"

#include "ui/view/state.h"

namespace tempi {
namespace {

bool mayLoadOverview(const AdminTempiroVm& vm) {
    return !vm.isDisposed && vm.overviewLifetime.active() && !vm.overviewLifetime.isPreparing() &&
           vm.compactPriority->enabled();
}

bool wasLeftUnfinished(const AdminTempiroVm& vm) {
    return vm.dashboardGeneration > 0 &&
           (vm.isLoading || vm.isLoadingActivity || !vm.hasDashboardData || !vm.activityLoaded);
}

void suspend(const std::shared_ptr<AdminTempiroVm>& vm) {
    if (vm) vm->overviewLifetime.setActive(false);
}

class LifecycleState : public StateOf<TempiOverviewRequestLifecycle> {
    void scopesChanged() override { sync(); }
    void disposed() override { suspend(inputs().viewModel); }

    void inputsChanged(const TempiOverviewRequestLifecycle& old) override {
        if (old.viewModel == inputs().viewModel) return;
        suspend(old.viewModel);
        sync();
    }

    void sync() {
        const bool active = context().isActive();
        const auto vm = inputs().viewModel;
        if (!vm || !vm->overviewLifetime.setActive(active) || !mayLoadOverview(*vm) || !wasLeftUnfinished(*vm)) return;
        const auto moment = [vm] { return std::pair(vm->overviewLifetime.activityEpoch(), vm->dashboardGeneration); };
        context().afterFrame([vm, moment, then = moment()] {
            if (mayLoadOverview(*vm) && moment() == then) vm->refreshDashboardData();
        });
    }

    View build(Context) override { return inputs().child; }
};

} // namespace

std::shared_ptr<ViewState> TempiOverviewRequestLifecycle::createState() {
    return std::make_shared<LifecycleState>();
}

} // namespace tempi
