/*
 * Keeps one workspace month current and hands its drawing to TempiPerformancePanelView. A bind
 * makes a new controller for the current cache key and chooses what to show meanwhile; a load then
 * fills bundle_ through that controller, and build passes the filtered rows to the view and to the
 * toolbar's actions. Bind comes before load, as load takes the controller that it finds. The
 * controller's identity tells a late answer from a current one, so work that can outlast a bind
 * compares it before touching the panel. A saved policy leads to one more bind and a forced load.
 */
#include "features/performance/tempi_performance_panel.h"

#include "domain/pay/tempi_salary.h"
#include "domain/workspace/tempi_workspace.h"
#include "features/performance/tempi_monthly_performance_details.h"
#include "features/performance/tempi_performance_export.h"
#include "ui/kit/kit.h"
#include "viewmodel/tempi_monthly_panel_load.h"

namespace tempi {
namespace {

constexpr auto kReloadInterval = 60s;
constexpr auto kPastMonthMaxAge = 120s;

using Bundle = TempiMonthlyPerformanceBundle;

// Reads the policy back and answers true only when the four written fields match what was sent;
// one field that differs counts as not stored. A failed read is not turned into false: it reaches
// whoever awaits the answer.
Future<bool> policyStored(std::shared_ptr<TempiApi> api, TempiMonthlyPerformanceApi::PolicyWrite sent) {
    const TempiSalaryPolicy stored =
        co_await TempiMonthlyPerformanceRepository::fetchMonthlyPerformancePolicy(api, sent.workspaceId);
    const bool holds = stored.normalThresholdNote == sent.normalThresholdNote &&
                       stored.traineeSalaryCeilingFcfa == sent.traineeSalaryCeilingFcfa &&
                       stored.overtimeMaxPercent == sent.overtimeMaxPercent &&
                       stored.overtimeSalesCapEnabled == sent.overtimeSalesCapEnabled;
    co_return holds;
}

// The cache key, the scope identity and the load are all made from this one scope, so they cannot
// describe different months or filters.
TempiMonthlyPanelScope scopeOf(const TempiPerformancePanel& panel) {
    return {.baseKey = panel.baseKey,
            .month = panel.month,
            .timezone = panel.timezone,
            .userFilter = panel.userFilter,
            .resultWorkspaceId = panel.resultWorkspaceId,
            .teamUserUids = panel.teamUserUids,
            .seesEveryonesPay = panel.canManage};
}

class PanelState : public StateOf<TempiPerformancePanel> {
    void started() override {
        // Nothing has been shown yet, so there are no rows to carry over.
        bind(false);
        load(false);
        reloads_.startPeriodic(kReloadInterval, [this] { tick(); });
    }

    void inputsChanged(const TempiPerformancePanel& old) override {
        // The earlier toolbar controller would otherwise keep callbacks of this panel; the new one
        // gets its own from publish.
        if (old.actions != inputs().actions && old.actions) old.actions->detach(this);
        const bool sameSources = old.pageCache == inputs().pageCache && old.service == inputs().service;
        // With the same sources and the same key, the month and a load under way are left alone.
        // This is the case when only a permission or a callback changes.
        if (sameSources && boundKey_ == currentKey()) return;
        // Has to come before bind, which replaces controller_ and with it this panel's hold on the
        // running load.
        controller_->cancel();
        // Rows read from another cache or service, or under another query version, must not stand
        // in for the new month. Bind also compares the scope's identity.
        bind(sameSources && old.baseKey.queryVersion == inputs().baseKey.queryVersion);
        load(false);
    }

    void disposed() override {
        reloads_.stop();
        if (inputs().actions) inputs().actions->detach(this);
        controller_->cancel();
    }

    /// Only while the section is shown; a new day of the running month is a new key.
    void tick() {
        if (!mounted() || !context().isActive()) return;
        // currentKey reads the clock, so the key can change while the inputs stay the same. The
        // rows on screen are kept while the new key loads.
        if (boundKey_ != currentKey()) {
            controller_->cancel();
            bind(true);
        }
        load(false);
    }

    TempiScopedCacheKey currentKey() const { return tempiMonthlyPanelCacheKey(scopeOf(inputs()), now()); }

    // Replaces the controller and chooses the first rows to show: what the controller finds in the
    // page cache, else the rows already on screen if the caller allows it and the scope's identity
    // is unchanged, else none, which the view shows as loading.
    void bind(bool preserveSameScope) {
        const QString identity = tempiMonthlyPanelScopeKey(scopeOf(inputs())).contextIdentity();
        // Taken before boundIdentity_ is overwritten below; afterwards the comparison would hold
        // for any scope.
        const std::optional<Bundle> fallback =
            preserveSameScope && identity == boundIdentity_ ? bundle_ : std::optional<Bundle>();
        boundIdentity_ = identity;
        boundKey_ = currentKey();
        controller_ = std::make_shared<TempiMonthlyPanelController>(kPastMonthMaxAge);
        controller_->bind(inputs().pageCache, boundKey_);
        bundle_ = controller_->data() ? controller_->data() : fallback;
        rebuild();
    }

    // Reads the month for the controller and key of this moment. The timer and the binds pass
    // force as false; a refresh by the user and the reload after a policy save pass true.
    Future<> load(bool force = true) {
        const auto controller = controller_;
        const TempiScopedCacheKey key = currentKey();
        return tempiLoadMonthlyPanel(
            {.api = inputs().service->api(),
             .cache = inputs().pageCache,
             .controller = controller,
             .scope = scopeOf(inputs()),
             .key = key,
             .force = force,
             // The month's warm-up may report progress after this panel is gone, so these do not keep `this`.
             .isCurrent =
                 [weak = weak_from_this(), controller, key] {
                     // Answers true only for a mounted panel with the same controller and an
                     // unchanged key. After a bind the controller differs, so a late answer is
                     // turned away even where the key came out the same.
                     const auto alive = std::static_pointer_cast<PanelState>(weak.lock());
                     return alive && alive->mounted() && alive->controller_ == controller && alive->currentKey() == key;
                 },
             .setBundle = whileAlive([this](std::optional<Bundle> bundle) { bundle_ = std::move(bundle); }),
             .onChanged = whileAlive([this] { rebuild(); })});
    }

    // The viewer's right is only one part of the answer. Until a month is loaded there is no
    // loaded workspace and the backend's own permission counts as false; afterwards both come from
    // the rows.
    bool allowed(bool flag) const {
        return mounted() &&
               tempiWorkspaceActionAllowed(
                   {.canManage = flag,
                    .loadedWorkspaceId = bundle_ ? OptionalText(bundle_->rows.workspaceId) : OptionalText(),
                    .backendCanEdit = bundle_ && bundle_->rows.canEdit,
                    .selectedWorkspaceId = inputs().resultWorkspaceId});
    }

    /// None unless the page may manage the policy that it shows. The policy is set, not added to: sent twice, it
    /// applies nothing new, and after a lost answer the stored one tells whether it landed.
    std::optional<TempiWriteAttempt> policyWrite(TempiSalaryPolicyInput input) const {
        if (!allowed(inputs().canManage) || !bundle_ || bundle_->rows.workspaceId.isEmpty() || !bundle_->policy.canEdit)
            return std::nullopt;
        // The attempt holds the api and the values rather than the panel, so the write and its
        // check do not depend on the panel still being there.
        const auto api = inputs().service->api();
        // The workspace written to is the one the shown rows came from, not the one now selected.
        const TempiMonthlyPerformanceApi::PolicyWrite sent{.workspaceId = bundle_->rows.workspaceId,
                                                           .normalThresholdNote = input.normalThresholdNote,
                                                           .traineeSalaryCeilingFcfa = input.traineeSalaryCeilingFcfa,
                                                           .overtimeMaxPercent = input.overtimeMaxPercent,
                                                           .overtimeSalesCapEnabled = input.overtimeSalesCapEnabled};
        return TempiWriteAttempt{
            .write = [api, sent] { return TempiMonthlyPerformanceRepository::saveMonthlyPerformancePolicy(api, sent); },
            .landed = [api, sent] { return policyStored(api, sent); },
            .words = {.subject = u"l’enregistrement des seuils"_s, .feminine = false}};
    }

    /// Once the backend holds the policy: the month is read again under it.
    Future<> policySaved() {
        const auto controller = controller_;
        // The cached month was worked out under the earlier policy. It goes first, because the
        // bind below looks in the cache.
        inputs().pageCache->invalidateKey(currentKey());
        // Looked at again after the cache call and after onMutated: code outside this panel runs
        // in both, and if a new controller has been bound by then, that bind has started its own
        // load.
        if (!mounted() || controller_ != controller) co_return;
        if (inputs().onMutated) inputs().onMutated(TempiCacheMutation::salaryPolicy);
        if (!mounted() || controller_ != controller) co_return;
        controller_->cancel();
        // The rows stay on screen while the month is read again.
        bind(true);
        // The reload runs under the controller that this bind made: the message belongs to that one.
        const auto reloaded = controller_;
        co_await load(true);
        if (mounted() && controller_ == reloaded)
            showMessage(context(), {.text = u"Seuils de performance enregistrés."_s, .tone = Tone::success});
    }

    /// Still the page that was asked, and idle.
    bool isCurrent(const std::shared_ptr<TempiMonthlyPanelController>& controller,
                   const TempiScopedCacheKey& baseKey) const {
        return mounted() && controller_ == controller && !controller_->isLoading() && inputs().baseKey == baseKey;
    }

    // Runs with each build, so the toolbar follows the panel's state. The owner given here is the
    // same pointer that detach receives when the panel goes or changes its actions.
    void publish(const std::optional<TempiDateRangeResult<TempiPerformanceRow>>& rows, QDate first) {
        const auto& actions = inputs().actions;
        if (!actions) return;
        const auto controller = controller_;
        const TempiScopedCacheKey baseKey = inputs().baseKey;
        const bool exportable = rows && !rows->rows.isEmpty() && allowed(inputs().canExport);
        // The export writes the rows as they stood when published; a later load publishes a new
        // callback with its own rows.
        const QList<TempiPerformanceRow> shown = exportable ? rows->rows : QList<TempiPerformanceRow>();
        // The callback holds the panel's state through keep, so this stays valid while the export
        // is running.
        const Callback<> exportCsv = [this, keep = self(), controller, baseKey, shown, first] {
            const auto stillCurrent = [this, keep, controller, baseKey] {
                return isCurrent(controller, baseKey) && allowed(inputs().canExport);
            };
            tempiExportPerformanceWithFeedback(context(), endOfMonth(first), stillCurrent, shown, first);
        };
        // The first reason that applies is given. A viewer without the right reads that exports
        // are for owners even while the month is still loading, and the empty month is mentioned
        // only once the export is otherwise allowed.
        const QString blocked = !inputs().canExport             ? u"Export CSV réservé aux propriétaires de l’espace."_s
                                : !allowed(inputs().canExport)  ? u"Export CSV disponible une fois le mois chargé."_s
                                : !rows || rows->rows.isEmpty() ? u"Aucune performance à exporter sur ce mois."_s
                                                                : QString();
        actions->publish({.busy = controller_->isLoading() || (!bundle_ && !controller_->error()),
                          .exportCsv = exportable ? exportCsv : Callback<>(),
                          .exportBlocked = blocked,
                          .owner = this,
                          .refresh =
                              [this, controller, baseKey] {
                                  // isCurrent is false during a load, so a second click while the
                                  // first refresh runs starts nothing.
                                  if (isCurrent(controller, baseKey)) load(true);
                              },
                          .key = baseKey});
    }

    View build(Context) override {
        const TempiPerformancePanel& in = inputs();
        const QDate first = startOfMonth(in.month);
        const auto rows = tempiFilterPerformanceForSelectedUser(
                              bundle_ ? std::optional(bundle_->rows) : std::nullopt, in.userFilter,
                              bundle_ ? bundle_->userUidByAgentProfileId : QHash<QString, QString>())
                              .rows;
        // The filtered rows are published, so with a member selected the export holds what the
        // table shows.
        publish(rows, first);
        return TempiPerformancePanelView{
            .rows = rows,
            .policy = bundle_ ? std::optional(bundle_->policy) : std::nullopt,
            .baseDays = tempiMonthlyBaseDays(first),
            .monthStart = first,
            .monthEnd = endOfMonth(first),
            .loading = !bundle_ && !controller_->error(),
            .canManage = allowed(in.canManage),
            .refreshing = controller_->isLoading(),
            .error = controller_->error(),
            .onRefresh = [this] { load(true); },
            .policyWrite = [this](TempiSalaryPolicyInput input) { return policyWrite(input); },
            .onPolicySaved = [this] { policySaved(); },
            .onDetails = [this](const TempiPerformanceRow& row) { showTempiMonthlyPerformanceDetails(context(), row); },
            .ownerIds = bundle_ ? bundle_->ownerAgentProfileIds : QSet<QString>(),
            .tablePlace = in.tablePlace,
            .userId = in.service->client()->userId()};
    }

    // What is on screen. After a bind it can still be the rows of the earlier key, until the load
    // brings new ones.
    std::optional<Bundle> bundle_;
    // Replaced by bind and nowhere else; comparing the pointer shows whether a bind has happened
    // in between.
    std::shared_ptr<TempiMonthlyPanelController> controller_;
    // The key of the last bind, compared with currentKey to notice that the month has to be bound
    // again.
    TempiScopedCacheKey boundKey_;
    QString boundIdentity_;
    Timer reloads_;
};

} // namespace

std::shared_ptr<ViewState> TempiPerformancePanel::createState() {
    return std::make_shared<PanelState>();
}

} // namespace tempi
