#include "features/planning/tempi_team_schedule_panel.h"

#include "core/memo.h"
#include "data/api/tempi_agent_profiles_api.h"
#include "domain/schedule/tempi_schedule_display.h"
#include "features/planning/tempi_agent_hours_dialog.h"
#include "features/planning/tempi_planning_admin.h"
#include "features/planning/tempi_schedule_grid.h"
#include "features/planning/tempi_schedule_row.h"
#include "features/planning/tempi_team_schedule_panel_view.h"
#include "features/planning/tempi_while_shown.h"
#include "viewmodel/tempi_planning_load.h"
#include "viewmodel/tempi_planning_operations.h"
#include "viewmodel/tempi_schedule_filter_prefs.h"
#include "viewmodel/tempi_schedule_selection.h"

namespace tempi {
namespace {

/// A read of the weeks on show that was not answered as it should is tried again so often, as the visible teams are.
constexpr Duration kQuietRetryPeriod = 30s;

class TempiTeamSchedulePanelState : public StateOf<TempiTeamSchedulePanel> {
    const TempiTeamSchedulePanel& config() const { return inputs(); }
    QString scope() const { return config().cacheKey.workspaceIdentity(); }

    void started() override {
        prepareFonts();
        retry_.follow(*this, kQuietRetryPeriod, [this] { retryQuietly(); });
        restoreFilterAndLoad();
    }

    void scopesChanged() override { retry_.update(context().isActive()); }

    /// The weeks on show could not be read again: once more, saying nothing unless it succeeds.
    void retryQuietly() {
        if (stale_ && reads_ == 0) refreshScheduleInBackground();
    }

    /// While the first answer is on its way, a font or a few icons a turn.
    void prepareFonts() {
        fontsReady_.start(0ms, [this] {
            if (tempiPrepareScheduleFonts()) prepareFonts();
        });
    }

    void inputsChanged(const TempiTeamSchedulePanel& old) override {
        const TempiTeamSchedulePanel& now = config();
        const bool same =
            old.anchorDate == now.anchorDate && old.workspaceId == now.workspaceId && old.cacheKey == now.cacheKey &&
            old.userFilter == now.userFilter && old.canManage == now.canManage && old.editable == now.editable &&
            old.service == now.service && old.timezone == now.timezone && old.teamUserUids == now.teamUserUids;
        if (same) return;
        advanceGeneration();
        message_.reset();
        failure_.reset();
        stale_.reset();
        selection_->clear();
        const bool sameWorkspace = old.workspaceId == now.workspaceId && old.service == now.service &&
                                   old.cacheKey.workspaceIdentity() == now.cacheKey.workspaceIdentity();
        if (sameWorkspace) {
            load({.clearExisting = true});
            return;
        }
        selection_->clearModeOverrides();
        teams_ = {};
        displayed_.reset();
        settled_.reset();
        loading_ = true;
        cache_->invalidatePendingFetch();
        restoreFilterAndLoad();
    }

    void disposed() override {
        fontsReady_.stop();
        retry_.stop();
        cache_->cancel();
    }

    bool scheduleCanEdit() const {
        return mounted() && tempiScheduleCanEdit({.editable = config().editable,
                                                  .canManage = config().canManage,
                                                  .workspaceId = config().workspaceId},
                                                 displayed_);
    }

    /// The stored week mode and team of this workspace view.
    Future<> restoreFilterAndLoad() {
        const int generation = viewGeneration_;
        const auto preferences = tempiLoadPlanningViewPreferences(scope());
        const OptionalText team = tempiLoadSavedScheduleRoleFilter(scope(), config().workspaceId);
        if (!mounted() || generation != viewGeneration_) co_return;
        teams_.choose(team);
        twoWeeks_ = preferences.twoWeeks;
        co_await load({.clearExisting = true});
    }

    struct LoadOptions {
        bool clearExisting = false;
        bool clearMessage = true;
    };

    Future<> load(LoadOptions options) {
        if (!mounted()) co_return;
        // Optimistic edits on screen are not overwritten while their writes are pending.
        if (!options.clearExisting && coordinator_ && coordinator_->pending() > 0) co_return;
        const TempiPlanningLoadRequest request =
            cache_->begin(config().pageCache, teams_.chosen(), config().cacheKey, twoWeeks_);
        if (request.cached)
            displayed_ = settled_ = request.cached;
        else if (options.clearExisting || request.keyChanged)
            displayed_ = settled_ = nullptr;
        if (options.clearExisting || request.keyChanged) stale_.reset();
        loading_ = !displayed_;
        if (options.clearMessage) {
            message_.reset();
            failure_.reset();
        }
        rebuild();

        const auto service = config().service;
        ++reads_;
        const TempiPlanningLoadOutcome outcome = co_await cache_->fetch({.anchor = config().anchorDate,
                                                                         .request = request,
                                                                         .service = service,
                                                                         .twoWeeks = twoWeeks_,
                                                                         .workspaceId = config().workspaceId});
        --reads_;
        if (!mounted() || outcome.stale) co_return;
        const Future<TempiPlanningTeams> teams =
            outcome.matrix ? tempiLoadPlanningTeams(service, outcome.matrix->workspace.id)
                           : Future<TempiPlanningTeams>::ready(
                                 TempiPlanningTeams{.error = outcome.message, .transient = outcome.transient});
        // While the teams are on their way.
        if (outcome.matrix) co_await tempiMeasureScheduleNames(outcome.matrix);
        const TempiPlanningTeams catalogue = co_await teams;
        if (!mounted() || !cache_->isCurrent(request)) co_return;
        accept(outcome, catalogue);
        // Cut here, in the answer's turn, rather than in the frame that first shows the weeks.
        shown();
        rebuild();
    }

    /// A read that was not answered as it should says nothing of what is on show: the weeks of this page and the
    /// teams known stay, the page says discreetly that they could not be refreshed, and a quiet read tries again. A
    /// refusal, an answer of another workspace or of no planning, or a read with nothing of this page on show, empties
    /// the teams with its error, so that weeks held from before stay held but show no rows until a read succeeds.
    void accept(const TempiPlanningLoadOutcome& outcome, const TempiPlanningTeams& catalogue) {
        const OptionalText failure = outcome.message ? outcome.message : catalogue.error;
        const bool keeps = failure && catalogue.transient && teams_.loaded() && (outcome.matrix || displayed_);
        if (!keeps) teams_.accept(catalogue);
        if (outcome.matrix) displayed_ = settled_ = outcome.matrix;
        loading_ = false;
        failure_ = keeps ? std::nullopt : failure;
        stale_ = keeps ? failure : std::nullopt;
        if (outcome.matrix) tellUnconfirmedWrite();
    }

    void setTeam(const OptionalText& teamId) {
        advanceGeneration();
        teams_.choose(teamId);
        rebuild();
        selection_->clear();
        tempiSaveScheduleRoleFilter(teamId, scope()).ignoreFailure();
        load({.clearExisting = true});
    }

    void setTwoWeeks(bool twoWeeks) {
        advanceGeneration();
        twoWeeks_ = twoWeeks;
        rebuild();
        selection_->clear();
        tempiSavePlanningWeekMode(scope(), twoWeeks);
        load({.clearExisting = true});
    }

    /// A new view: results of writes begun before it no longer apply, and no cell of it is saving.
    void advanceGeneration() {
        ++viewGeneration_;
        savingCellId_.reset();
        unconfirmedFoundIn_ = nullptr;
    }

    TempiPlanningMutationCoordinator& coordinator() {
        if (!coordinator_)
            coordinator_ = std::make_shared<TempiPlanningMutationCoordinator>(
                [cache = cache_] { cache->invalidatePendingFetch(); });
        return *coordinator_;
    }

    OptionalText displayedWorkspaceId() const {
        return displayed_ ? OptionalText(displayed_->workspace.id) : std::nullopt;
    }

    bool scheduleMayPersist(int generation, const QString& workspaceId) const {
        return scheduleCanEdit() && generation == viewGeneration_ && displayedWorkspaceId() == workspaceId;
    }

    bool stillCurrent(int generation, const QString& workspaceId) const {
        return mounted() &&
               tempiPlanningMutationIsCurrent(generation, workspaceId, viewGeneration_, displayedWorkspaceId());
    }

    /// Sends nothing once the view or the workspace changed, or the right was lost, by the time its turn comes.
    TempiPlanningMutationCoordinator::Persist guarded(int generation, QString workspaceId,
                                                      std::function<Future<bool>()> persist) {
        return [self = self<TempiTeamSchedulePanelState>(), generation, workspaceId, persist] {
            if (!self->scheduleMayPersist(generation, workspaceId)) return Future<bool>::ready(false);
            return persist();
        };
    }

    void cacheSettledScheduleIfIdle() {
        if (coordinator_ && coordinator_->pending() == 0 && settled_) cache_->writeCurrent(settled_);
    }

    Future<> refreshScheduleInBackground() { return load({.clearExisting = false, .clearMessage = false}); }

    static TempiSchedule share(TempiTeamScheduleMatrix matrix) {
        return std::make_shared<const TempiTeamScheduleMatrix>(std::move(matrix));
    }

    void dataMutated() const {
        if (config().onScheduleDataMutated) config().onScheduleDataMutated();
    }

    std::optional<TempiScheduleLinkMode> modeOverrideFor(const QString& agentProfileId) const {
        return selection_->modeOverrideFor(agentProfileId);
    }

    Future<bool> runScheduleOperation(TempiScheduleOperation operation, bool clearSelection = false) {
        if (!scheduleCanEdit()) co_return false;
        const int generation = viewGeneration_;
        const QString workspaceId = operation.base.workspace.id;
        displayed_ = share(operation.optimistic);
        message_.reset();
        rebuild();
        const TempiPlanningMutationResult result =
            co_await coordinator().run(operation.mutationKey, guarded(generation, workspaceId, operation.persist));
        if (!stillCurrent(generation, workspaceId)) co_return false;
        if (!result.performed) co_return result.success;
        if (result.success) {
            settled_ = share(tempiCommitOptimisticSchedule(settled_ ? *settled_ : operation.base, operation.optimistic,
                                                           operation.base));
            displayed_ = share(tempiMergeSuccessfulOptimisticSchedule(displayed_ ? *displayed_ : operation.base,
                                                                      operation.optimistic, operation.base));
        } else {
            displayed_ = share(operation.rollback(displayed_ ? *displayed_ : operation.optimistic));
        }
        if (result.refreshRequired && settled_) displayed_ = settled_;
        if (result.success && clearSelection) selection_->clear();
        rebuild();
        if (result.refreshRequired) {
            cacheSettledScheduleIfIdle();
            co_await refreshScheduleInBackground();
            if (!stillCurrent(generation, workspaceId)) co_return false;
        }
        message_ = result.success && !result.refreshRequired ? std::nullopt : OptionalText(operation.failureMessage);
        if (result.success) dataMutated();
        cacheSettledScheduleIfIdle();
        rebuild();
        co_return result.success;
    }

    /// After a cell cycle or a week mode: the other pages are told, the planning read again after a failure, and the
    /// failure said, also when this write succeeded but one queued before it failed.
    Future<> finishWrite(TempiPlanningMutationResult result, int generation, QString workspaceId, QString failure) {
        if (result.success) dataMutated();
        cacheSettledScheduleIfIdle();
        rebuild();
        if (result.refreshRequired) {
            co_await refreshScheduleInBackground();
            if (!stillCurrent(generation, workspaceId)) co_return;
        }
        if (!result.success || result.refreshRequired) {
            message_ = failure;
            rebuild();
        }
    }

    /// The row and cell as the backend gave them, not as the page's zone shows them.
    std::optional<std::pair<TempiScheduleWeekRow, TempiScheduleCell>> storedCell(const QString& agentProfileId,
                                                                                 int week, int weekday) const {
        if (!displayed_) return std::nullopt;
        const TempiScheduleWeekRow* row = tempiScheduleRowFor(displayed_->weekRows(week), agentProfileId);
        if (!row) return std::nullopt;
        const auto cell = std::ranges::find(row->cells, weekday, &TempiScheduleCell::weekday);
        if (cell == row->cells.end()) return std::nullopt;
        return std::pair(*row, *cell);
    }

    Future<> cycleScheduleCell(QString agentProfileId, int week, int weekday, std::optional<int> shiftCode) {
        if (!displayed_ || !scheduleCanEdit()) co_return;
        const auto stored = storedCell(agentProfileId, week, weekday);
        if (!stored || !tempiScheduleCellEditable(*displayed_, stored->second)) co_return;
        const auto& [row, cell] = *stored;
        const int generation = viewGeneration_;
        const TempiSchedule matrix = displayed_;
        const QString workspaceId = matrix->workspace.id;
        const TempiScheduleEdit plan =
            tempiPlanScheduleCell(cell, *matrix, modeOverrideFor(agentProfileId), row, shiftCode);
        const QString savingId =
            QStringList{agentProfileId, QString::number(week), QString::number(weekday)}.join(u'-');
        displayed_ = share(plan.optimistic);
        savingCellId_ = savingId;
        message_.reset();
        rebuild();

        const auto persist = [service = config().service, workspaceId, writes = plan.writes] {
            return tempiPersistScheduleWrites(service, workspaceId, writes);
        };
        const TempiPlanningMutationResult result =
            co_await coordinator().run(plan.mutationKey, guarded(generation, workspaceId, persist));
        if (!stillCurrent(generation, workspaceId) || !result.performed) co_return;
        if (result.success) {
            settled_ =
                share(tempiCommitOptimisticSchedule(settled_ ? *settled_ : plan.base, plan.optimistic, plan.base));
            displayed_ = share(tempiMergeSuccessfulOptimisticSchedule(displayed_ ? *displayed_ : plan.base,
                                                                      plan.optimistic, plan.base));
        }
        if (savingCellId_ == savingId) savingCellId_.reset();
        if (!result.success)
            displayed_ = share(tempiRollbackOptimisticSchedule(displayed_ ? *displayed_ : plan.optimistic,
                                                               plan.optimistic, plan.base));
        if (result.refreshRequired && settled_) displayed_ = settled_;
        co_await finishWrite(result, generation, workspaceId, kTempiCellSaveFailed);
    }

    Future<> applyScheduleDragFill(QList<TempiScheduleCellKey> cells, int shiftCode) {
        if (!displayed_ || !scheduleCanEdit() || cells.isEmpty()) co_return;
        co_await runScheduleOperation(tempiBulkCellOperation(cells, *displayed_, selection_->modesFor(cells),
                                                             config().service, shiftCode, selection_->activeWeek()));
    }

    /// The selection is read when the action starts: later picks do not change a write already running.
    Future<> applyBulkScheduleCellShift(int shiftCode) {
        const QList<TempiScheduleCellKey> cells = selection_->selectedCells().values();
        if (!displayed_ || !scheduleCanEdit() || cells.isEmpty()) co_return;
        co_await runScheduleOperation(tempiBulkCellOperation(cells, *displayed_, selection_->modesFor(cells),
                                                             config().service, shiftCode, selectionWeek()),
                                      true);
    }

    Future<> applyBulkScheduleAgentAction(TempiScheduleAgentAction action) {
        const QList<QString> agents = selection_->selectedAgents().values();
        if (!displayed_ || !scheduleCanEdit() || agents.isEmpty()) co_return;
        QList<TempiScheduleWeekRow> rows;
        for (const TempiScheduleWeekRow& row : displayed_->weekRows(selectionWeek()))
            if (agents.contains(row.agentProfileId)) rows.append(row);
        const bool done = co_await runScheduleOperation(
            tempiBulkAgentOperation(action, *displayed_, selection_->modeOverridesFor(agents), rows, config().service),
            true);
        if (done && (action == TempiScheduleAgentAction::fixedWeek || action == TempiScheduleAgentAction::mixedWeek))
            selection_->rememberAgentModes(agents, action == TempiScheduleAgentAction::mixedWeek);
    }

    Future<> applyScheduleAgentAction(QString agentProfileId, int week, TempiScheduleAgentAction action) {
        if (!displayed_ || !scheduleCanEdit()) co_return;
        if (action == TempiScheduleAgentAction::viewProfile || action == TempiScheduleAgentAction::viewPerformance) {
            const TempiScheduleAgent* agent = tempiScheduleAgentOf(*displayed_, agentProfileId);
            if (!agent) co_return;
            const auto& open = action == TempiScheduleAgentAction::viewProfile ? config().onOpenAgentProfile
                                                                               : config().onOpenAgentProductivity;
            if (open) open(*agent);
            co_return;
        }
        const TempiScheduleWeekRow* row = tempiScheduleRowFor(displayed_->weekRows(week), agentProfileId);
        if (!row) co_return;
        if (action == TempiScheduleAgentAction::editAgentHours) co_return co_await openAgentHoursDialog(*row);
        const auto chosen = modeOverrideFor(agentProfileId);
        const bool done =
            co_await runScheduleOperation(tempiAgentOperation(action, *displayed_, chosen, *row, config().service));
        if (done) selection_->rememberAction(agentProfileId, action);
    }

    /// Unlike the same choice in the bulk toolbar, the new week 2 shows only once the backend confirmed it.
    Future<> applyScheduleAgentMode(QString agentProfileId, bool mixed) {
        if (!displayed_ || !scheduleCanEdit()) co_return;
        const TempiSchedule matrix = displayed_;
        const TempiScheduleWeekRow* first = tempiScheduleRowFor(matrix->week1, agentProfileId);
        if (!first) co_return;
        const TempiScheduleWeekRow row = *first;
        const int generation = viewGeneration_;
        const QString workspaceId = matrix->workspace.id;
        const TempiTeamScheduleMatrix optimistic = tempiPatchWeek2FromWeek1(*matrix, agentProfileId, mixed);
        message_.reset();
        rebuild();
        const auto action = mixed ? TempiScheduleAgentAction::mixedWeek : TempiScheduleAgentAction::fixedWeek;
        const auto persist = [service = config().service, matrix, action, row] {
            return tempiPersistAgentAction(action, *matrix, std::nullopt, row, service);
        };
        const QString key =
            QStringList{workspaceId, agentProfileId, u"mode"_s, mixed ? u"true"_s : u"false"_s}.join(u'|');
        const TempiPlanningMutationResult result =
            co_await coordinator().run(key, guarded(generation, workspaceId, persist));
        if (!stillCurrent(generation, workspaceId) || !result.performed) co_return;
        if (result.success) {
            settled_ = share(tempiCommitOptimisticSchedule(settled_ ? *settled_ : *matrix, optimistic, *matrix));
            selection_->rememberAgentMode(agentProfileId, mixed);
            displayed_ = share(tempiCommitOptimisticSchedule(displayed_ ? *displayed_ : *matrix, optimistic, *matrix));
        }
        if (result.refreshRequired && settled_) displayed_ = settled_;
        co_await finishWrite(result, generation, workspaceId, kTempiWeekModeFailed);
    }

    /// The dialog writes on its own, past the queue of cell edits, then the page reads the planning again.
    Future<> openAgentHoursDialog(TempiScheduleWeekRow row) {
        if (!displayed_ || !scheduleCanEdit()) co_return;
        const TempiSchedule matrix = displayed_;
        const int generation = viewGeneration_;
        const QString workspaceId = matrix->workspace.id;
        const auto allowed = [self = self<TempiTeamSchedulePanelState>(), generation, workspaceId] {
            return self->scheduleMayPersist(generation, workspaceId);
        };
        const TempiAgentHoursOutcome outcome =
            co_await tempiConfigureAgentScheduleHours(allowed, context(), *matrix, row, config().service);
        if (!stillCurrent(generation, workspaceId)) co_return;
        const OptionalText& text = outcome.message;
        if (text && text->isEmpty()) co_return rebuild();
        // A message may tell of a write whose answer was lost: what the planning holds is read again either way, and
        // the next read that comes back says what became of the hours.
        message_ = text;
        if (const auto sent = outcome.unconfirmed)
            unconfirmedFoundIn_ = [sent = *sent](const TempiTeamScheduleMatrix& stored) {
                return tempiAgentHoursFoundText(stored, sent);
            };
        rebuild();
        co_await refreshScheduleInBackground();
        if (!stillCurrent(generation, workspaceId)) co_return;
        dataMutated();
        if (!text) message_.reset();
        rebuild();
    }

    /// A write left unconfirmed when its dialog closed, now that the planning has been read again: found applied, or
    /// found absent and safe to send again.
    void tellUnconfirmedWrite() {
        if (!unconfirmedFoundIn_ || !settled_) return;
        message_ = std::exchange(unconfirmedFoundIn_, nullptr)(*settled_);
    }

    /// The synchronisation is offered on an empty page too, where no matrix carries the backend's flag.
    bool mayManageWorkspace() const {
        return mounted() && config().editable && config().canManage && !config().workspaceId.isEmpty();
    }

    Future<> adminAction(TempiPlanningAdminAction action) {
        const int generation = viewGeneration_;
        TempiPlanningAdminOutcome outcome;
        if (action == TempiPlanningAdminAction::syncAgents && !displayed_) {
            const auto allowed = [self = self<TempiTeamSchedulePanelState>(), generation] {
                return self->mayManageWorkspace() && self->viewGeneration_ == generation;
            };
            outcome.message = co_await tempiSyncCrewpodAgents(allowed, config().service, config().workspaceId);
        } else {
            if (!displayed_) co_return;
            const TempiSchedule matrix = displayed_;
            const auto allowed = [self = self<TempiTeamSchedulePanelState>(), generation, id = matrix->workspace.id] {
                return self->scheduleMayPersist(generation, id);
            };
            outcome = co_await tempiRunPlanningAdminAction(action, allowed, context(), *matrix, config().service);
        }
        if (!mounted() || generation != viewGeneration_) co_return;
        const OptionalText& text = outcome.message;
        if (!text) {
            co_await load({.clearExisting = false, .clearMessage = true});
            if (!mounted() || generation != viewGeneration_) co_return;
            dataMutated();
        } else if (outcome.foundIn) {
            // Left unconfirmed: the planning is read again, and that read says what became of the write.
            message_ = text;
            unconfirmedFoundIn_ = outcome.foundIn;
            rebuild();
            co_await refreshScheduleInBackground();
            if (mounted() && generation == viewGeneration_) dataMutated();
        } else if (!text->isEmpty()) {
            message_ = text;
            rebuild();
        }
    }

    /// The week that grouped actions act on: with one week shown, that week, whatever the selection last saw;
    /// with two, the week of the last drag.
    int selectionWeek() const {
        if (!twoWeeks_) return displayed_ && displayed_->activeWeekNo != 1 ? 2 : 1;
        return selection_->activeWeek();
    }

    TempiScheduleCellActions cellActions() {
        if (!scheduleCanEdit()) return {};
        return {
            .cycle = whileAlive([this](const TempiScheduleCellKey& key, std::optional<int> code) {
                cycleScheduleCell(key.agentProfileId, key.week, key.weekday, code);
            }),
            .fill = whileAlive(
                [this](const QList<TempiScheduleCellKey>& cells, int code) { applyScheduleDragFill(cells, code); }),
            .agentAction = whileAlive([this](const TempiScheduleCellKey& key, TempiScheduleAgentAction action) {
                applyScheduleAgentAction(key.agentProfileId, key.week, action);
            }),
            .agentMode = whileAlive(
                [this](const QString& agentProfileId, bool mixed) { applyScheduleAgentMode(agentProfileId, mixed); }),
            .savingCellId = savingCellId_,
        };
    }

    /// Cut to the team and the page's zone, and read-only without the right; made again only when one of those changes.
    TempiSchedule shown() {
        const auto users = teams_.restrict(config().teamUserUids);
        const bool editable = scheduleCanEdit();
        return shown_.get(std::tuple(displayed_, users, config().timezone, editable), [&]() -> TempiSchedule {
            if (!displayed_) return nullptr;
            const auto scoped = std::make_shared<const TempiTeamScheduleMatrix>(
                tempiScheduleDisplayScope(*displayed_, users, config().timezone));
            return tempiScheduleAccessMatrix(scoped, editable);
        });
    }

    /// A read that failed shows its failure alone, a planning of nobody is empty, and held weeks wait for the teams
    /// that say whose rows they are.
    TempiSchedulePageLook pageLook() const {
        if (loading_) return TempiSchedulePageLook::loading;
        if (failure_) return TempiSchedulePageLook::failed;
        const bool rowsKnown = displayed_ && teams_.loaded();
        if (!displayed_ || displayed_->agents.isEmpty()) return TempiSchedulePageLook::empty;
        return rowsKnown ? TempiSchedulePageLook::weeks : TempiSchedulePageLook::loading;
    }

    View build(Context) override {
        const QString workspaceId = displayed_ ? displayed_->workspace.id : config().workspaceId;
        const TempiAgentProfilesLoader profiles = [api = config().service->api(), workspaceId] {
            return TempiAgentProfilesRepository::fetchAgentProfiles(api, {.workspaceId = workspaceId});
        };
        return TempiTeamSchedulePanelView{
            .service = config().service,
            .cacheKey = config().cacheKey,
            .matrix = shown(),
            .selectedUserUid = config().userFilter,
            .loadAgentProfiles = profiles,
            .loading = loading_,
            .look = pageLook(),
            .twoWeeks = twoWeeks_,
            .chosenTeamId = teams_.chosen(),
            .teamOptions = teams_.options(),
            .message = message_ ? message_ : stale_,
            .failure = failure_,
            .onReload = [this] { load({.clearExisting = false, .clearMessage = true}); },
            .onSetTwoWeeks = [this](bool twoWeeks) { setTwoWeeks(twoWeeks); },
            .onSetTeam = [this](const OptionalText& teamId) { setTeam(teamId); },
            .onSyncAgents = mayManageWorkspace() && (!displayed_ || scheduleCanEdit())
                                ? Callback<>([this] { adminAction(TempiPlanningAdminAction::syncAgents); })
                                : nullptr,
            .onConfigureHours = scheduleCanEdit()
                                    ? Callback<>([this] { adminAction(TempiPlanningAdminAction::configureHours); })
                                    : nullptr,
            .onSetAnchor =
                scheduleCanEdit() ? Callback<>([this] { adminAction(TempiPlanningAdminAction::setAnchor); }) : nullptr,
            .cellActions = cellActions(),
            .selection = selection_,
            .selectionWeek = selectionWeek(),
            .applyBulkScheduleCellShift = whileAlive([this](int code) { applyBulkScheduleCellShift(code); }),
            .applyBulkScheduleAgentAction =
                whileAlive([this](TempiScheduleAgentAction action) { applyBulkScheduleAgentAction(action); }),
        };
    }

    TempiPanelTeamFilter teams_;
    TempiSchedule displayed_;
    TempiSchedule settled_;
    bool loading_ = true;
    bool twoWeeks_ = false;
    OptionalText message_;
    OptionalText failure_;
    // The last read of the weeks on show failed without telling anything of them.
    OptionalText stale_;
    // Reads of the planning on their way.
    int reads_ = 0;
    TempiWhileShown retry_;
    // What the next read of the planning tells of a write left unconfirmed when its dialog closed.
    std::function<QString(const TempiTeamScheduleMatrix&)> unconfirmedFoundIn_;
    int viewGeneration_ = 0;
    OptionalText savingCellId_;
    Timer fontsReady_;
    const std::shared_ptr<TempiScheduleSelectionController> selection_ =
        std::make_shared<TempiScheduleSelectionController>();
    std::shared_ptr<TempiPlanningMutationCoordinator> coordinator_;
    const std::shared_ptr<TempiPlanningCacheController> cache_ = std::make_shared<TempiPlanningCacheController>();
    Memo<std::tuple<TempiSchedule, std::optional<QSet<QString>>, QString, bool>, TempiSchedule> shown_;
};

} // namespace

std::shared_ptr<ViewState> TempiTeamSchedulePanel::createState() {
    return std::make_shared<TempiTeamSchedulePanelState>();
}

} // namespace tempi
