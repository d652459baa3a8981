/*
 * Two views that each come down to one text button. The first shows it while the compact priority
 * is enabled and some detail is lacking, and reads again through the view model; the second leaves
 * the reading to its caller's callback.
 */
#include "features/overview/tempi_overview_retries.h"

#include "data/compact/tempi_compact_preparation_queue.h"
#include "ui/kit/kit.h"
#include "viewmodel/tempi_overview_demand.h"

namespace tempi {
namespace {

View retryButton(const QString& label, Justify side, Callback<> onTap) {
    const Button button{.label = label, .icon = Icons::refresh, .kind = ButtonKind::text, .onTap = std::move(onTap)};
    return Row{.justify = side, .children = {button}};
}

bool lacksDetails(const AdminTempiroVm& vm) {
    // Pending days and missing online members count only while their own load is not running; an
    // error message or a lacking policy counts even during one.
    const bool pendingCalculation = !vm.isLoading && tempiAnyCalculationPending(vm.dailySummaries);
    const bool onlineUsersMissing = !vm.isLoadingOnlineUsers && !vm.onlineUsersLoaded;
    return vm.errorMessage || pendingCalculation || onlineUsersMissing || tempiOverviewLacksPolicy(vm);
}

/// Days also stay pending when they are checked against a policy that is not the backend's.
void reloadDetails(AdminTempiroVm& vm) {
    if (tempiOverviewLacksPolicy(vm) || tempiAnyCalculationPending(vm.dailySummaries)) {
        vm.refreshAll();
        return;
    }
    vm.refreshDashboardData({.forceNetwork = true});
    if (!vm.onlineUsersLoaded) vm.refreshOnlineUsers();
}

} // namespace

View TempiOverviewEnrichmentRetry::build(Context context) const {
    // Watched before the early return, so that a button not yet needed can still appear when the
    // view model changes.
    context.watch(*viewModel);
    if (!viewModel->compactPriority->enabled() || !lacksDetails(*viewModel)) return {};
    return retryButton(u"Détails complémentaires indisponibles. Réessayer"_s, Justify::start,
                       [vm = viewModel] { reloadDetails(*vm); });
}

View TempiPeriodLoadRetry::build(Context) const {
    // The failure's type picks the label alone: a tap runs the same callback either way.
    const bool timedOut = error.is<TempiCompactPeriodPreparationTimeout>();
    return retryButton(timedOut ? u"Calcul de la période indisponible. Réessayer"_s : u"Réessayer le filtre appareil"_s,
                       Justify::end, onRetry);
}

} // namespace tempi
