/*
 * Loads the platform's runtime policy, keeps it as an immutable shared object and lends it to the
 * administration panel, whose saves come back here through callbacks. A save writes the policy,
 * adopts the answer, refreshes the dashboard and loads once more; each adoption puts a new object
 * in `policy_`, which makes the panel's forms start again. Fraud settings take another path: they
 * are held, saved and checked by the view model.
 */
#include "features/settings/tempi_global_admin_settings_panel.h"

#include "core/generation.h"
#include "data/api/tempi_settings_api.h"
#include "features/panels/tempi_owner_only_notice.h"
#include "features/settings/tempi_admin_settings_panel.h"
#include "features/settings/tempi_policy_load_retry.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

// Has to stay equal to the number under which the administration panel shows the fraud settings.
constexpr int kFraudTab = 5;

using Policy = std::optional<TempiRuntimePolicy>;

class GlobalAdminSettingsState : public StateOf<TempiGlobalAdminSettingsPanel> {
    void started() override { load(false); }

    /// Tab 5 without the right loads nothing; a later move to a tab that is allowed must load then.
    void inputsChanged(const TempiGlobalAdminSettingsPanel& old) override {
        // A generation of 0 means that no load has begun. Opening on a refused tab 5 leaves it at
        // 0, so moving to tab 0 loads; from then on a change of tab reuses the policy already
        // held.
        if (old.tab != inputs().tab && loadGeneration_.number() == 0) load(false);
    }

    bool refused() const { return inputs().tab == kFraudTab && !inputs().canViewAntiFraud; }

    Future<void> load(bool markLoading = true) {
        // Must come before the turn is taken: a refused load that counted as a generation would
        // stop the later one in `inputsChanged`.
        if (refused()) co_return;
        const auto turn = loadGeneration_.next();
        if (markLoading && mounted()) set(loading_, true);
        const auto vm = inputs().viewModel;
        const auto api = vm->api();
        const QString zone = vm->effectiveTimezone();
        // The closure holds its own api and zone, so every try asks for the same thing even if the
        // inputs change meanwhile.
        const Policy loaded = co_await tempiLoadPolicyWithRetry<TempiRuntimePolicy>(
            [api, zone] { return TempiSettingsRepository::fetchGlobalRuntimePolicy(api, zone); });
        // A load that was overtaken leaves both the policy and the loading flag to the newer one.
        if (!mounted() || !turn.isLatest()) co_return;
        // A load that brings nothing also drops the policy held before, and `build` then shows the
        // failure with its retry button.
        policy_ = loaded ? std::make_shared<const TempiRuntimePolicy>(*loaded) : nullptr;
        set(loading_, false);
    }

    bool toleranceChangedIn(const TempiRuntimePolicy& policy) const {
        return !policy_ || policy_->productivityToleranceSeconds != policy.productivityToleranceSeconds ||
               policy_->productivityToleranceApplyHistory != policy.productivityToleranceApplyHistory;
    }

    /// Fails as the write failed, and then reads nothing again, so that the form keeps what was typed; once applied,
    /// the dashboard is refreshed and the policy read again, which resets the form to what the backend holds.
    Future<void> save(TempiRuntimePolicy policy) {
        const auto vm = inputs().viewModel;
        const QString zone = vm->effectiveTimezone();
        // The kind of write is chosen against the policy still held, before `adopt` replaces it.
        // With 300 seconds held, sending 600 takes the tolerance call; sending 300 with the same
        // history flag takes the general one.
        const TempiRuntimePolicy saved = co_await (
            toleranceChangedIn(policy) ? TempiSettingsRepository::applyProductivityTolerance(vm->api(), policy, zone)
                                       : TempiSettingsRepository::applyRuntimePolicy(vm->api(), policy, zone));
        co_await adopt(saved);
    }

    Future<bool> policyLanded(TempiRuntimePolicy sent) {
        const auto vm = inputs().viewModel;
        const Policy read =
            co_await TempiSettingsRepository::fetchGlobalRuntimePolicy(vm->api(), vm->effectiveTimezone());
        if (!read) throw StateError(u"The platform's runtime policy could not be read again."_s);
        // Whether the tolerance changed has to be asked before `adopt`, which would make the held
        // policy equal to the one just read.
        if (!tempiRuntimePolicyHolds(*read, sent, toleranceChangedIn(sent))) co_return false;
        co_await adopt(*read);
        co_return true;
    }

    Future<void> adopt(TempiRuntimePolicy saved) {
        if (!mounted()) co_return;
        set(policy_, std::make_shared<const TempiRuntimePolicy>(saved));
        // `settle` keeps a failed refresh from throwing, so a policy that was written is not
        // reported as a failed save.
        co_await settle(inputs().viewModel->clearDashboardCachesAndRefresh());
        co_await load();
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
        // The refusal is tested first because a refused tab never loads: `loading_` is still true
        // there and would show the loading state without end.
        if (refused()) return TempiOwnerOnlyNotice{};
        if (loading_ && !policy_) return LoadingState{};
        if (!policy_) return failed();
        const auto& vm = *inputs().viewModel;
        // The fraud settings, members and signals below belong to the view model, so its changes
        // must rebuild this view.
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
            .policyLanded = [this](TempiRuntimePolicy policy) { return policyLanded(std::move(policy)); },
            .onSaveFraudSettings =
                [vm = inputs().viewModel](TempiFraudSettings settings) { return vm->saveFraudSettings(settings); },
            .fraudSettingsLanded =
                [vm = inputs().viewModel](TempiFraudSettings sent) { return vm->fraudSettingsLanded(sent); },
            .tab = inputs().tab};
        return TempiPrivateContent{.placeholder = u"Configuration sensible masquée en mode tutoriel"_s, .child = panel};
    }

    // Null until a load succeeds, and again after one that brings nothing. The object is replaced,
    // not edited, since the panel recognises a new policy by its pointer.
    std::shared_ptr<const TempiRuntimePolicy> policy_;
    bool loading_ = true;
    Generation loadGeneration_;
};

} // namespace

bool tempiRuntimePolicyHolds(const TempiRuntimePolicy& stored, const TempiRuntimePolicy& sent, bool tolerance) {
    if (tolerance)
        return stored.productivityToleranceSeconds == sent.productivityToleranceSeconds &&
               stored.productivityToleranceApplyHistory == sent.productivityToleranceApplyHistory;
    // The tolerance is the platform's canonical one, read apart from the policy.
    const auto edited = [](const TempiRuntimePolicy& policy) {
        // Compares what would be sent, less the two tolerance keys. If 300 seconds are stored and
        // 600 were sent, the policies still match here when the rest agrees, while the branch
        // above would answer false.
        JsonObject payload = policy.toPayload();
        payload.remove("productivity_tolerance_seconds");
        payload.remove("productivity_tolerance_apply_history");
        return payload;
    };
    return edited(stored) == edited(sent);
}

std::shared_ptr<ViewState> TempiGlobalAdminSettingsPanel::createState() {
    return std::make_shared<GlobalAdminSettingsState>();
}

} // namespace tempi
