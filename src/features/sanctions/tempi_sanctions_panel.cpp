/*
 * Holds the state of the sanctions page: two cached reads, the period's ledger and the directory
 * of agents, and the writes made on that ledger. Each build filters the ledger by the stored view
 * and by the member scope, then passes the rows to `TempiSanctionsContent`. A write starts only if
 * the loaded ledger allows it, and ends in `reloadAfterWrite`, which tells the rest of the program
 * and forces a new read. Loading and invalidating must use the same key functions, or they would
 * speak of different cache entries.
 */
#include "features/sanctions/tempi_sanctions_panel.h"

#include <QScopeGuard>

#include "data/api/tempi_agent_profiles_api.h"
#include "data/api/tempi_crewpod_sanctions_api.h"
#include "data/api/tempi_sanctions_api.h"
#include "domain/sanctions/tempi_sanction_labels.h"
#include "domain/sanctions/tempi_sanction_ledger.h"
#include "domain/workspace/tempi_workspace.h"
#include "features/panels/tempi_cached_panel_status.h"
#include "features/sanctions/tempi_sanction_actions.h"
#include "features/sanctions/tempi_sanction_crewpod_cards.h"
#include "features/sanctions/tempi_sanction_rules_cards.h"
#include "features/sanctions/tempi_sanctions_content.h"
#include "features/sanctions/tempi_sanctions_views.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_agent_display_scope.h"
#include "ui/kit/tempi_form_write.h"
#include "ui/kit/tempi_member_avatar.h"
#include "ui/kit/tempi_toolbars.h"
#include "viewmodel/page_cache/tempi_panel_cache_controller.h"
#include "viewmodel/tempi_sanctions_view_controller.h"

namespace tempi {
namespace {

using Status = TempiPanelCacheLoadStatus;
using Ledger = TempiPanelCacheController<TempiSanctionsResult>;
using Directory = TempiPanelCacheController<TempiAgentProfilesResult>;

// The arguments are taken by value because the coroutine goes on after its caller has returned;
// references could dangle at the first `co_await`.
Future<TempiSanctionsResult> readLedger(std::shared_ptr<TempiService> service, QString workspaceId, DateRange period) {
    const auto read = co_await TempiSanctionsApi::fetchAttendanceSanctions(service->api(), {.workspaceId = workspaceId,
                                                                                            .filter = u"custom"_s,
                                                                                            .start = period.start,
                                                                                            .end = period.end,
                                                                                            .ledgerOnly = true});
    // A read without a result is thrown, not returned as an empty ledger, which would look like a
    // period without sanctions.
    if (!read) throw TempiCachedPanelLoadException();
    co_return *read;
}

// Takes no period: the directory belongs to the workspace, and its cache key holds no dates
// either.
Future<TempiAgentProfilesResult> readDirectory(std::shared_ptr<TempiService> service, QString workspaceId) {
    const auto read = co_await TempiAgentProfilesApi::fetchAgentProfiles(service->api(), {.workspaceId = workspaceId});
    if (!read) throw TempiCachedPanelLoadException();
    co_return *read;
}

// ----- The member scope -----

/// What the dashboard's display scope allowed above the member scope, which hides it with its own.
struct DashboardIds {
    // None means that the dashboard restricts nobody; an empty set means that it allows nobody.
    std::optional<QSet<QString>> ids;

    bool operator==(const DashboardIds&) const = default;
};

// ----- The page -----

class SanctionsPanelState : public StateOf<TempiSanctionsPanel> {
    void started() override {
        // Listening comes before `bind`, so that a change made by binding is not missed. The
        // callback holds a bare `this`, which is why `disposed` cancels the subscription.
        listening_ = view_->listen([this] { rebuild(); });
        view_->bind(inputs().cacheKey.workspaceIdentity());
        load();
    }

    void inputsChanged(const TempiSanctionsPanel& old) override {
        const auto& now = inputs();
        // The stored view is bound again at each change of inputs, but the reads start again only
        // when the workspace, the keys, the period or the cache differ. A new `canManage` or
        // `place` needs no read, since each build takes it from the inputs.
        view_->bind(now.cacheKey.workspaceIdentity());
        if (old.workspaceId != now.workspaceId || old.cacheKey != now.cacheKey || old.period != now.period ||
            old.pageCache != now.pageCache)
            load();
    }

    void disposed() override {
        view_->dispose();
        listening_.cancel();
        ledger_->cancel();
        directory_->cancel();
    }

    // ----- Loads and writes -----

    Future<bool> load(bool force = false) {
        // Copied, like the locals below, so that a reader that runs later still has the workspace
        // and period this load was started for.
        const TempiSanctionsPanel in = inputs();
        // The ledger's key holds the period and the directory's does not: moving to another month
        // binds another ledger and the same directory.
        ledger_->bind(in.pageCache, tempiSanctionsLedgerKey(in.cacheKey, in.period));
        directory_->bind(in.pageCache, tempiSanctionsDirectoryKey(in.cacheKey));
        const auto service = in.service;
        const QString workspaceId = in.workspaceId.value_or(QString());
        const DateRange period = in.period;
        // Both reads are asked for before the first `co_await`, so the directory does not have to
        // wait for the ledger's answer.
        auto directory = directory_->refresh([=] { return readDirectory(service, workspaceId); }, force);
        auto ledger = ledger_->refresh([=] { return readLedger(service, workspaceId, period); }, force);
        // Shows what the new keys already hold, and the loading state, before the answers come.
        rebuild();
        const auto ledgerLoad = co_await ledger;
        co_await directory;
        // The page may have been closed during the two waits; past that point it must not rebuild.
        if (!mounted()) co_return false;
        tempiWarmMemberAvatars(agents());
        rebuild();
        // The answer speaks of the ledger alone: a directory that failed does not make it false.
        // `reloadAfterWrite` relies on this to know whether the cached ledger is fresh.
        co_return ledgerLoad.status == Status::accepted;
    }

    // Needs the user's right, the backend's consent and the two workspace ids, loaded and
    // selected. Without a ledger the consent counts as false, so nothing can be edited before the
    // first read has answered.
    bool canEdit() const {
        if (!mounted()) return false;
        const auto& ledger = ledger_->data();
        return tempiWorkspaceActionAllowed(
            {.canManage = inputs().canManage,
             .loadedWorkspaceId = ledger ? OptionalText(ledger->workspaceId) : std::nullopt,
             .backendCanEdit = ledger && ledger->canEdit,
             .selectedWorkspaceId = inputs().workspaceId});
    }

    // Also false during a load or another write, so that two writes are not started from the same
    // ledger.
    bool writable() const { return canEdit() && !ledger_->isLoading() && !mutating_; }

    /// The ledger's workspace, captured before a dialog opens, when a write may start.
    OptionalText guardedWorkspace() const {
        // The id comes from the ledger and not from the inputs: the write must go to the workspace
        // whose rows are on screen.
        if (!writable() || !ledger_->data()) return {};
        return cleaned(ledger_->data()->workspaceId);
    }

    // Asked again once a dialog has been open, since the page may have closed or moved to another
    // workspace meanwhile. If the ledger is now that of B, a sanction picked in A must not be
    // sent. Unlike `writable`, it does not look at loads or writes in progress.
    bool stillFor(const QString& workspaceId) const {
        return mounted() && canEdit() && ledger_->data() && ledger_->data()->workspaceId == workspaceId;
    }

    /// After a write that went through, or whose answer was lost: the pages that depend on sanctions are told, and
    /// the ledger is read again.
    Future<> reloadAfterWrite() {
        inputs().onMutated();
        // Taken before the wait, so that the key invalidated below is the one this reload was for,
        // even if the inputs change or the page closes.
        const TempiSanctionsPanel in = inputs();
        // When the forced read is not accepted, the cached ledger may date from before the write,
        // so its entry is invalidated. `load` also answers false when the page has closed; that
        // costs at most one more read.
        if (!co_await load(true)) in.pageCache->invalidateKey(tempiSanctionsLedgerKey(in.cacheKey, in.period));
    }

    void tell(const QString& failure) {
        if (!failure.isEmpty()) showMessage(context(), {.text = failure, .tone = Tone::danger, .duration = 8s});
    }

    Future<> runMutation(Task<> action, TempiWriteWords words) {
        // Refuses without a message. `recompute` has no guard of its own and depends on this one.
        if (!writable()) co_return;
        // Lives in the coroutine's frame, so it is still there after the wait. Empty means that
        // there is nothing to tell.
        QString failure;
        co_await tempiRunManagementWrite(
            {*this, mutating_, failure}, std::move(action), [this] { return reloadAfterWrite(); }, std::move(words));
        if (mounted()) tell(failure);
    }

    void recompute() {
        // The request's values are fixed here, so that a change of workspace or period during the
        // write does not alter what is sent.
        const auto api = inputs().service->api();
        const QString workspaceId = inputs().workspaceId.value_or(QString());
        const DateRange period = inputs().period;
        // Computed again from the days, it gives the same ledger when sent twice.
        runMutation([=] { return TempiSanctionsApi::recomputeAttendanceSanctions(api, workspaceId, period); },
                    {.subject = u"le recalcul des sanctions"_s, .feminine = false});
    }

    Future<> addSanction() {
        const auto workspaceId = guardedWorkspace();
        if (!workspaceId) co_return;
        const auto& directory = directory_->data();
        // Holds the state itself and not a bare `this`: the dialog may ask after the page has
        // closed, and `stillFor` then answers false through `mounted()`.
        const auto allowed = [self = self<SanctionsPanelState>(), id = *workspaceId] { return self->stillFor(id); };
        // Shared, because the dialog's write and this coroutine both need the same flag.
        const auto sent = std::make_shared<bool>(false);
        TempiManualSanctionSave save = tempiManualSanctionSave(inputs().service, *workspaceId, allowed);
        // Wraps the write to raise the flag before the request leaves. An attempt whose answer
        // never comes is thus counted too; a refused one merely causes one more read.
        save.write = [write = save.write, sent](TempiManualSanctionFormResult result) {
            *sent = true;
            return write(std::move(result));
        };
        // An unread directory is passed as none and not as an empty list, so that the dialog can
        // tell "not known" from "no agents".
        const auto result =
            co_await showTempiManualSanctionDialog(directory ? std::optional(directory->agents) : std::nullopt,
                                                   context(), inputs().service, *workspaceId, save);
        if (!mounted()) co_return;
        // Said apart from the ledger, which may fail to be read again.
        if (result) showMessage(context(), u"Sanction ajoutée."_s);
        // Also after a dismissal that followed a lost answer: the ledger must show what the backend holds.
        if (result || *sent) co_await reloadAfterWrite();
    }

    // Every button of a line sends its row here, and the row decides what happens: Crewpod
    // cancellation first, then authorization or restoring, or nothing. The sanction is taken by
    // value because it must last through the dialogs.
    Future<> act(TempiAttendanceSanction sanction) {
        if (canCancelCrewpodSanction(sanction)) co_return co_await cancelCrewpod(sanction);
        if (!canAuthorizeAttendance(sanction)) co_return;
        const auto workspaceId = guardedWorkspace();
        if (!workspaceId) co_return;
        // The row's present state gives the direction: one that is not cancelled is authorized and
        // becomes "cancelled", a cancelled one is restored and becomes "draft".
        const bool authorize = !sanction.isCancelled;
        if (!co_await showTempiAbsenceAuthorizationDialog(authorize, context(), sanction)) co_return;
        // The dialog may have stayed open for long, so the workspace is checked again here;
        // `runMutation` then checks that no load or write is in progress.
        if (!stillFor(*workspaceId)) co_return;
        const auto api = inputs().service->api();
        const TempiSanctionsApi::StatusChange change{*workspaceId, sanction.id, authorize ? u"cancelled"_s : u"draft"_s,
                                                     authorizationReason(sanction, authorize)};
        // Sets a status: sent again, it applies nothing new.
        co_await runMutation(
            [=] { return TempiSanctionsApi::setAttendanceSanctionStatus(api, change); },
            {.subject = authorize ? u"l’annulation de la sanction"_s : u"le rétablissement de la sanction"_s,
             .feminine = authorize});
    }

    // The write takes place inside the dialog, as for an added sanction, and not through
    // `runMutation`. What is left here is to read the ledger again if an attempt was made.
    Future<> cancelCrewpod(TempiAttendanceSanction sanction) {
        const auto workspaceId = guardedWorkspace();
        if (!workspaceId) co_return;
        const auto allowed = [self = self<SanctionsPanelState>(), id = *workspaceId] { return self->stillFor(id); };
        const auto sent = std::make_shared<bool>(false);
        TempiCrewpodCancelSave save = tempiCrewpodCancelSave(inputs().service, *workspaceId, sanction, allowed);
        save.write = [write = save.write, sent](QString reason) {
            *sent = true;
            return write(std::move(reason));
        };
        const auto reason = co_await showTempiCrewpodSanctionCancelDialog(context(), sanction, save);
        if (!mounted()) co_return;
        // Also after a dismissal that followed a lost answer: the ledger must show what the backend holds.
        if (reason || *sent) co_await reloadAfterWrite();
    }

    // ----- The view -----

    QList<TempiAgentProfile> agents() const {
        return directory_->data() ? directory_->data()->agents : QList<TempiAgentProfile>{};
    }

    bool lateness() const { return view_->section() == TempiSanctionsSection::lateness; }

    View body(Context context) {
        const auto& ledger = ledger_->data();
        const bool loading = ledger_->isLoading();
        const auto memberIds = TempiSanctionMemberScope::of(context);
        // The stored filters come first, then the member scope and the section. The result is one
        // shared, constant list, so that the table, its figures and the lists all show the same
        // rows.
        auto filtered = tempiFilterSanctions(ledger ? ledger->items : QList<TempiAttendanceSanction>{}, view_->query(),
                                             view_->status(), view_->type());
        const auto rows = std::make_shared<const QList<TempiAttendanceSanction>>(
            tempiVisibleSanctions(std::move(filtered), memberIds, lateness()));
        // `busy` joins the load and the write, the same two states that make `writable` false, so
        // the controls stop when a write would be refused.
        const TempiSanctionsHeader header{
            .section = view_->section(),
            .status = view_->status(),
            .type = view_->type(),
            .query = view_->query(),
            .mode = view_->mode(),
            .scopeKey = view_->scopeKey().value_or(QString()),
            .busy = loading || mutating_,
            .canEdit = canEdit(),
            .onChanged = [this](TempiSanctionsViewChange change) { view_->update(change); },
            .onRefresh = [this] { load(true); },
            .onRecompute = [this] { recompute(); },
            .onAdd = [this] { addSanction(); }};
        // A first read gives `initialLoading`; a refresh over a ledger already held gives
        // `refreshing` alone, and the old rows stay visible.
        return TempiSanctionsContent{.header = header,
                                     .rows = rows,
                                     .ledger = ledger,
                                     .initialLoading = loading && !ledger,
                                     .refreshing = loading,
                                     .error = ledger_->error(),
                                     .agents = agents(),
                                     .memberIds = memberIds,
                                     .place = inputs().place,
                                     .onAction = [this](TempiAttendanceSanction sanction) { act(sanction); }};
    }

    // The two expanders have different keys, so that changing section does not make one pass for
    // the other.
    View rules() {
        const auto& ledger = ledger_->data();
        const QString workspaceId = inputs().workspaceId.value_or(QString());
        if (lateness())
            return Expander{.key = u"lateness-rules"_s,
                            .name = u"tempi-sanctions-rules"_s,
                            .title = u"Barème des retards"_s,
                            .child = TempiSanctionRulesSettingsCard{inputs().service, workspaceId}};
        // Prefers the workspace of the loaded ledger, and falls back on the selected one when
        // there is no ledger or it names none.
        const QString crewpodWorkspace = ledger && !ledger->workspaceId.isEmpty() ? ledger->workspaceId : workspaceId;
        return Expander{.key = u"crewpod-rules"_s,
                        .name = u"tempi-sanctions-rules"_s,
                        .title = u"Sanction Crewpod : délai de réponse"_s,
                        .child = Column{.gap = 12,
                                        .children = {TempiCrewpodReplySanctionCard{inputs().service, crewpodWorkspace},
                                                     TempiCrewpodAbsenceCard{inputs().service, crewpodWorkspace,
                                                                             inputs().period}}}};
    }

    View build(Context context) override {
        return Page{.name = u"tempi-sanctions"_s, .children = {body(context), Card{.padding = 4, .child = rules()}}};
    }

    std::shared_ptr<Ledger> ledger_ = std::make_shared<Ledger>();
    std::shared_ptr<Directory> directory_ = std::make_shared<Directory>();
    std::shared_ptr<TempiSanctionsViewController> view_ = std::make_shared<TempiSanctionsViewController>();
    Subscription listening_;
    // This class only reads it and hands it to `tempiRunManagementWrite`, which keeps it up to
    // date during a write.
    bool mutating_ = false;
};

// Gives the ten characters of yyyy-MM-dd, or an empty text for an invalid date, as Qt does.
QString dayText(QDate day) {
    return day.toString(Qt::ISODate).left(10);
}

} // namespace

std::shared_ptr<ViewState> TempiSanctionsPanel::createState() {
    return std::make_shared<SanctionsPanelState>();
}

// `of(context)` is evaluated here, above the new display scope, so it still finds the dashboard's
// ids; they are then provided below under their own type. The user filter becomes a set of one id,
// or none when there is no filter.
View TempiSanctionMemberScope::build(Context context) const {
    // The display scope reads the profiles once for each choice, and offers its retry when the read fails: a member
    // whose profiles are unknown must not pass for one without sanctions.
    return TempiAgentDisplayScope{.source = source,
                                  .workspaceId = workspaceId,
                                  .userUids = userFilter ? std::optional(QSet<QString>{*userFilter}) : std::nullopt,
                                  .child = Provide{DashboardIds{TempiAgentDisplayScope::of(context)}, child}};
}

std::optional<QSet<QString>> TempiSanctionMemberScope::of(const Context& context) {
    const auto dashboard = context.find<DashboardIds>();
    // With `DashboardIds` in reach, the nearest display scope is the member's own; without it, the
    // nearest one is the dashboard's and there is no second restriction.
    const std::optional<QSet<QString>> display = dashboard ? dashboard->ids : TempiAgentDisplayScope::of(context);
    const std::optional<QSet<QString>> own = dashboard ? TempiAgentDisplayScope::of(context) : std::nullopt;
    if (!display) return own;
    if (!own) return display;
    // With {a, b, c} from the dashboard and {b} from the member filter, {b} is left. With {a} and
    // {b} the set is empty, which allows nobody and must not be turned into none.
    return QSet<QString>(*display).intersect(*own);
}

// Both ends of the period are in the key, so two periods that share a start do not share a ledger.
TempiScopedCacheKey tempiSanctionsLedgerKey(const TempiScopedCacheKey& sectionKey, const DateRange& period) {
    return sectionKey.forPage(TempiPageId::sanctions,
                              {{u"start"_s, dayText(period.start)}, {u"end"_s, dayText(period.end)}});
}

// The `source` parameter keeps this directory apart from other entries made under the agents page.
TempiScopedCacheKey tempiSanctionsDirectoryKey(const TempiScopedCacheKey& sectionKey) {
    return sectionKey.forPage(TempiPageId::agents, {{u"source"_s, u"sanction-directory"_s}});
}

} // namespace tempi
