/*
 * Keeps a fraud summary loaded for the views below, reloading it on a timer and when its keys
 * change. The overview part turns the view model into a query, two keys, a load function and a
 * review action; the builder's state runs the loads and provides the result. The scope key says
 * whether old figures may stay on show, the reload key only that they are due again. Overlapping
 * loads are numbered, and only the latest may change what is shown.
 */
#include "features/fraud_summary/tempi_fraud_summary_builder.h"

#include "access/tempi_access_caches.h"
#include "access/tempi_access_scope.h"
#include "core/generation.h"
#include "core/memo.h"
#include "data/api/tempi_fraud_summary_api.h"
#include "domain/activity/tempi_timeline_request_scope.h"
#include "domain/pay/tempi_pay_visibility.h"
#include "features/fraud_review/tempi_fraud_service_dialog.h"
#include "features/fraud_summary/tempi_fraud_summary_scope.h"
#include "features/operations/tempi_dashboard_operation_scope.h"
#include "ui/view/views.h"
#include "viewmodel/history/tempi_history_scope.h"

namespace tempi {
namespace {

class FraudSummaryState : public StateOf<TempiFraudSummaryBuilder> {
    void started() override { restart(); }

    void inputsChanged(const TempiFraudSummaryBuilder& old) override {
        // Another scope drops the old figures at once, so one member's summary is not shown for
        // another. A change of the reload key alone keeps them on show while the new load runs.
        if (old.scopeKey != inputs().scopeKey) last_.reset();
        if (old.scopeKey != inputs().scopeKey || old.reloadKey != inputs().reloadKey) restart();
    }

    // Makes up for a load that fell due while the view was hidden, as soon as the view is active
    // again. Without a missed load nothing happens here, and the timer carries on.
    void scopesChanged() override {
        if (context().isActive() && overdue_) restart();
    }

    void disposed() override { reloads_.stop(); }

    void restart() {
        load();
        reloads_.startPeriodic(inputs().reloadInterval, [this] {
            // A tick during a running load is skipped. Otherwise a load slower than the interval
            // would be overtaken at each tick, and its answer dropped each time.
            if (loading_) return;
            load();
            rebuild();
        });
    }

    Future<> load() {
        // The turn is taken before the test for a hidden view, so a load that falls due while
        // hidden also discards the answer of one still under way. That older load then leaves
        // without touching loading_, which has been settled here.
        const auto turn = loads_.next();
        overdue_ = !context().isActive();
        loading_ = !overdue_;
        if (overdue_) co_return;
        try {
            TempiFraudSummary loaded = co_await inputs().load();
            // An overtaken load may change neither last_ nor loading_, since both now belong to
            // the newer one.
            if (!turn.isLatest()) co_return;
            last_ = std::move(loaded);
        } catch (...) {
            if (!turn.isLatest()) co_return;
            const Failure failure = Failure::current();
            // A refusal removes figures the viewer may no longer read. After other failures last_
            // stays, and the timer tries again at its next tick.
            if (failure.backendCode() == u"401" || tempiScopedIsForbidden(failure)) last_.reset();
        }
        set(loading_, false);
    }

    View build(Context) override {
        // The last answer wins, even during a reload. Without one, a running load shows a default
        // summary, while a failed or postponed load shows the unavailable one.
        const TempiFraudSummary shown = last_.value_or(loading_ ? TempiFraudSummary{} : kTempiUnavailableFraudSummary);
        return Provide{TempiFraudSummaryScope{shown, inputs().review}, inputs().child};
    }

    /// The scope's last answer, which stays on show through reloads and through failures other than a refusal.
    std::optional<TempiFraudSummary> last_;
    // True while the latest load is under way; it holds back the timer's ticks and chooses the
    // placeholder in build().
    bool loading_ = false;
    /// A load fell due while the view was hidden.
    bool overdue_ = false;
    Generation loads_;
    Timer reloads_;
};

} // namespace

std::shared_ptr<ViewState> TempiFraudSummaryBuilder::createState() {
    return std::make_shared<FraudSummaryState>();
}

View TempiOverviewFraudSummary::build(Context context) const {
    const AdminTempiroVm& vm = *viewModel;
    context.watch(vm);
    const DateRange range = tempiPlatformProjectionRange(vm.activeRange());
    const TempiFraudSummaryApi::Query query{.workspaceId = trimmed(vm.selectedWorkspaceId),
                                            .start = range.start,
                                            .end = range.end,
                                            .userUid = tempiOverviewMember(vm),
                                            .groupId = vm.effectiveGroupFilter()};
    // A group filter that leaves no member in scope concerns nobody, so no request is made and the
    // summary reads as unavailable. A chosen member, or the lack of a group filter, is enough to
    // pass.
    const bool concernsSomebody = query.userUid || !query.groupId || !vm.scopedUserUids.isEmpty();
    const bool readable = vm.actorUid() && !query.workspaceId.isEmpty() && concernsSomebody;
    const TempiAccessScope access = TempiAccessScope::of(context);
    const TempiPayViewer viewer{vm.actorUid(), access.allowed && access.isOwner()};
    // Anyone but an owner sees their own deductions alone, and a scope of several members only in part.
    const bool payShown = viewer.seesEveryone || (query.userUid && viewer.maySeePayOf(query.userUid));

    const std::shared_ptr<BackendClient> client = vm.service->client();
    // Each build of the overview asks for it: it is written again, with every member in scope, only when a part of
    // it changes.
    using Key = std::tuple<quintptr, OptionalText, QString, OptionalText, OptionalText, QStringList, DateRange, bool,
                           QString, bool>;
    static Memo<Key, QString> lastScopeKey;
    const QString scopeKey = lastScopeKey.get(
        {quintptr(client.get()), vm.actorUid(), query.workspaceId, query.userUid, query.groupId, vm.scopedUserUids,
         range, vm.selfOnly, vm.effectiveTimezone(), payShown},
        [&] {
            // Members are sorted and made distinct here but not in the memo's key. The lists [b,
            // a, b] and [a, b] therefore write the text twice but give the same scope key, which
            // causes no reload. As payShown is part of it, a change in what the viewer may see
            // drops the old summary and loads again.
            return Json(JsonArray{quintptr(client.get()), vm.actorUid(), query.workspaceId, query.userUid,
                                  query.groupId, sortedDistinct(vm.scopedUserUids), range.start, range.end, vm.selfOnly,
                                  vm.effectiveTimezone(), payShown})
                .dump();
        });
    const int generation = TempiDashboardOperationScope::primaryDataGenerationOf(context);
    // Captures copies, because the builder's state calls it long after this build has returned.
    // Hidden pay is tested first, so it reads as hidden even when the query is unreadable; neither
    // case sends a request.
    const auto load = [=] {
        if (!payShown) return Future<TempiFraudSummary>::ready(kTempiHiddenFraudSummary);
        return readable ? TempiFraudSummaryApi::load(client, query)
                        : Future<TempiFraudSummary>::ready(kTempiUnavailableFraudSummary);
    };
    // Stays empty unless one member and a workspace are chosen, since the dialog needs both.
    Callback<QDate> review;
    if (query.userUid && !query.workspaceId.isEmpty())
        review = [context, client, member = *query.userUid, workspaceId = query.workspaceId](QDate day) {
            showTempiFraudServiceDialog(context, client, day, member, workspaceId).ignoreFailure();
        };
    // The reload key is the scope key with two counters behind it, such as "|4|7". Moving to
    // "|5|7" loads again but leaves the scope key alone, so the current figures stay on show
    // meanwhile.
    return TempiFraudSummaryBuilder{.scopeKey = scopeKey,
                                    .reloadKey =
                                        scopeKey + u"|%1|%2"_s.arg(generation).arg(vm.productivityCacheRevision),
                                    .load = load,
                                    .review = review,
                                    .child = child};
}

} // namespace tempi
