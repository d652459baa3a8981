#include "features/planning/tempi_team_schedule_panel.h"

#include "core/memo.h"
#include "data/api/tempi_agent_profiles_api.h"
#include "domain/schedule/tempi_schedule_display.h"
#include "features/planning/tempi_team_schedule_panel_view.h"
#include "viewmodel/tempi_planning_load.h"
#include "viewmodel/tempi_schedule_filter_prefs.h"

namespace tempi {
namespace {

class TeamSchedulePanelState : public StateOf<TempiTeamSchedulePanel> {
    const TempiTeamSchedulePanel& config() const { return inputs(); }
    QString scope() const { return config().cacheKey.workspaceIdentity(); }

    void started() override { restoreFilterAndLoad(); }

    void inputsChanged(const TempiTeamSchedulePanel& old) override {
        const TempiTeamSchedulePanel& now = config();
        const bool same =
            old.anchorDate == now.anchorDate && old.workspaceId == now.workspaceId && old.cacheKey == now.cacheKey &&
            old.userFilter == now.userFilter && old.canManage == now.canManage && old.editable == now.editable &&
            old.service == now.service && old.timezone == now.timezone && old.teamUserUids == now.teamUserUids;
        if (same) return;
        ++viewGeneration_;
        message_.reset();
        const bool sameWorkspace = old.workspaceId == now.workspaceId && old.service == now.service &&
                                   old.cacheKey.workspaceIdentity() == now.cacheKey.workspaceIdentity();
        if (sameWorkspace) {
            load({.clearExisting = true});
            return;
        }
        teams_ = {};
        displayed_.reset();
        settled_.reset();
        loading_ = true;
        cache_->invalidatePendingFetch();
        restoreFilterAndLoad();
    }

    void disposed() override { cache_->cancel(); }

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
        const TempiPlanningLoadRequest request =
            cache_->begin(config().pageCache, teams_.chosen(), config().cacheKey, twoWeeks_);
        if (request.cached)
            displayed_ = settled_ = request.cached;
        else if (options.clearExisting || request.keyChanged)
            displayed_ = settled_ = nullptr;
        loading_ = !displayed_;
        if (options.clearMessage) message_.reset();
        rebuild();

        const auto service = config().service;
        const TempiPlanningLoadOutcome outcome = co_await cache_->fetch({.anchor = config().anchorDate,
                                                                         .request = request,
                                                                         .service = service,
                                                                         .twoWeeks = twoWeeks_,
                                                                         .workspaceId = config().workspaceId});
        if (!mounted() || outcome.stale) co_return;
        const TempiPlanningTeams catalogue =
            outcome.matrix ? co_await tempiLoadPlanningTeams(service, outcome.matrix->workspace.id)
                           : TempiPlanningTeams{.error = outcome.message};
        if (!mounted() || !cache_->isCurrent(request)) co_return;
        teams_.accept(catalogue);
        if (outcome.matrix) displayed_ = settled_ = outcome.matrix;
        loading_ = false;
        message_ = outcome.message ? outcome.message : catalogue.error;
        rebuild();
    }

    void setTeam(const OptionalText& teamId) {
        ++viewGeneration_;
        teams_.choose(teamId);
        rebuild();
        tempiSaveScheduleRoleFilter(teamId, scope()).ignoreFailure();
        load({.clearExisting = true});
    }

    void setTwoWeeks(bool twoWeeks) {
        ++viewGeneration_;
        set(twoWeeks_, twoWeeks);
        tempiSavePlanningWeekMode(scope(), twoWeeks);
        load({.clearExisting = true});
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
            .twoWeeks = twoWeeks_,
            .chosenTeamId = teams_.chosen(),
            .teamOptions = teams_.options(),
            .message = message_,
            .onReload = [this] { load({.clearExisting = false, .clearMessage = true}); },
            .onSetTwoWeeks = [this](bool twoWeeks) { setTwoWeeks(twoWeeks); },
            .onSetTeam = [this](const OptionalText& teamId) { setTeam(teamId); },
        };
    }

    TempiPanelTeamFilter teams_;
    TempiSchedule displayed_;
    TempiSchedule settled_;
    bool loading_ = true;
    bool twoWeeks_ = false;
    OptionalText message_;
    int viewGeneration_ = 0;
    const std::shared_ptr<TempiPlanningCacheController> cache_ = std::make_shared<TempiPlanningCacheController>();
    Memo<std::tuple<TempiSchedule, std::optional<QSet<QString>>, QString, bool>, TempiSchedule> shown_;
};

} // namespace

std::shared_ptr<ViewState> TempiTeamSchedulePanel::createState() {
    return std::make_shared<TeamSchedulePanelState>();
}

} // namespace tempi
