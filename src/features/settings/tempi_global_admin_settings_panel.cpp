#include "features/settings/tempi_global_admin_settings_panel.h"

#include "core/generation.h"
#include "data/api/tempi_settings_api.h"
#include "features/panels/tempi_owner_only_notice.h"
#include "features/settings/tempi_admin_settings_panel.h"
#include "features/settings/tempi_policy_load_retry.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

constexpr int kFraudTab = 5;

using Policy = std::optional<TempiRuntimePolicy>;

class GlobalAdminSettingsState : public StateOf<TempiGlobalAdminSettingsPanel> {
    void started() override { load(false); }

    /// Tab 5 without the right loads nothing; a later move to a tab that is allowed must load then.
    void inputsChanged(const TempiGlobalAdminSettingsPanel& old) override {
        if (old.tab != inputs().tab && loadGeneration_.number() == 0) load(false);
    }

    bool refused() const { return inputs().tab == kFraudTab && !inputs().canViewAntiFraud; }

    Future<void> load(bool markLoading = true) {
        if (refused()) co_return;
        const auto turn = loadGeneration_.next();
        if (markLoading && mounted()) set(loading_, true);
        const auto vm = inputs().viewModel;
        const auto api = vm->api();
        const QString zone = vm->effectiveTimezone();
        const Policy loaded = co_await tempiLoadPolicyWithRetry<TempiRuntimePolicy>(
            [api, zone] { return TempiSettingsRepository::fetchGlobalRuntimePolicy(api, zone); });
        if (!mounted() || !turn.isLatest()) co_return;
        policy_ = loaded ? std::make_shared<const TempiRuntimePolicy>(*loaded) : nullptr;
        set(loading_, false);
    }

    /// Says nothing: the reload that ends it shows what the backend holds.
    Future<void> save(TempiRuntimePolicy policy) {
        const auto vm = inputs().viewModel;
        const QString zone = vm->effectiveTimezone();
        const bool toleranceChanged =
            !policy_ || policy_->productivityToleranceSeconds != policy.productivityToleranceSeconds ||
            policy_->productivityToleranceApplyHistory != policy.productivityToleranceApplyHistory;
        const Policy saved =
            co_await (toleranceChanged ? TempiSettingsRepository::upsertProductivityTolerance(vm->api(), policy, zone)
                                       : TempiSettingsRepository::upsertRuntimePolicy(vm->api(), policy, zone));
        if (saved && mounted()) {
            set(policy_, std::make_shared<const TempiRuntimePolicy>(*saved));
            co_await settle(vm->clearDashboardCachesAndRefresh());
        }
        co_await load();
    }

    /// The view model keeps what was saved and reads the control center again, whatever the answer.
    Future<void> saveFraudSettings(TempiFraudSettings settings) {
        const auto vm = inputs().viewModel;
        co_await vm->saveFraudSettings(std::move(settings));
    }

    View failed() {
        return StatusPanel{.icon = Icons::cloud_off,
                           .tone = Tone::danger,
                           .message = u"Les paramètres globaux n'ont pas pu être chargés."_s,
                           .actions = {Button{.name = u"tempi-global-settings-retry"_s,
                                              .label = u"Réessayer"_s,
                                              .icon = Icons::refresh,
                                              .onTap = [this] { load(); }}}};
    }

    View build(Context context) override {
        if (refused()) return TempiOwnerOnlyNotice{};
        if (loading_ && !policy_) return LoadingState{};
        if (!policy_) return failed();
        const auto& vm = *inputs().viewModel;
        context.watch(vm);
        const View panel = TempiAdminSettingsPanel{
            .service = vm.service,
            .policy = policy_,
            .fraudSettings = vm.fraudSettings,
            .members = vm.memberDirectory(),
            .lowConfidenceBuckets = vm.lowConfidenceBuckets,
            .lowConfidenceMinutes = vm.lowConfidenceMinutes,
            .timezone = vm.effectiveTimezone(),
            .loading = loading_,
            .onSavePolicy = [this](TempiRuntimePolicy policy) { return save(std::move(policy)); },
            .onSaveFraudSettings =
                [this](TempiFraudSettings settings) { return saveFraudSettings(std::move(settings)); },
            .tab = inputs().tab};
        return TempiPrivateContent{.placeholder = u"Configuration sensible masquée en mode tutoriel"_s, .child = panel};
    }

    std::shared_ptr<const TempiRuntimePolicy> policy_;
    bool loading_ = true;
    Generation loadGeneration_;
};

} // namespace

std::shared_ptr<ViewState> TempiGlobalAdminSettingsPanel::createState() {
    return std::make_shared<GlobalAdminSettingsState>();
}

} // namespace tempi
