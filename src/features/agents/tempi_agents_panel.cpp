#include "features/agents/tempi_agents_panel.h"

#include "core/clock.h"
#include "data/api/tempi_agent_profiles_api.h"
#include "data/api/tempi_team_schedule_api.h"
#include "domain/workspace/tempi_workspace.h"
#include "features/agents/tempi_agent_edit.h"
#include "features/agents/tempi_agents_views.h"
#include "features/planning/tempi_agent_hours_dialog.h"
#include "ui/kit/kit.h"
#include "ui/kit/messages.h"
#include "ui/kit/tempi_form_write.h"
#include "ui/kit/tempi_member_avatar.h"
#include "viewmodel/tempi_agents_roster.h"

namespace tempi {
namespace {

constexpr Duration kSilentReload = 5s;
/// Long enough to read what a lost answer came to.
constexpr Duration kFoundShown = 8s;

struct Load {
    bool showLoading = true;
    bool force = true;
};

class TempiAgentsPanelState : public StateOf<TempiAgentsPanel> {
    void started() override {
        filtersChanged_ = filters_.listen([this] { filtersChanged(); });
        filters_.bind(inputs().cacheKey.workspaceIdentity());
        bindCache();
        load({.showLoading = loading_, .force = false});
        timer_.startPeriodic(kSilentReload, [this] { load({.showLoading = false, .force = false}); });
    }

    void inputsChanged(const TempiAgentsPanel& old) override {
        filters_.bind(inputs().cacheKey.workspaceIdentity());
        if (old.pageDataCache != inputs().pageDataCache || !(old.cacheKey == inputs().cacheKey) ||
            old.service != inputs().service || old.workspaceId != inputs().workspaceId) {
            cache_->cancel();
            bindCache();
            load({.showLoading = loading_, .force = false});
        }
        if (old.initialAgentProfileId != inputs().initialAgentProfileId ||
            old.selectedUserUid != inputs().selectedUserUid) {
            lastOpenedInitialAgent_.reset();
            openInitialAgentIfReady();
        }
    }

    void disposed() override {
        timer_.stop();
        if (cache_) cache_->cancel();
    }

    void bindCache() {
        cache_ = tempiAgentProfilesCache(inputs().pageDataCache, inputs().cacheKey);
        const auto entry = cache_->read();
        result_ = entry ? entry->value : std::nullopt;
        loading_ = !entry;
    }

    Future<void> load(Load load) {
        const OptionalText workspace = inputs().workspaceId;
        const auto previous = result_;
        if (load.showLoading && !previous) {
            failed_ = false;
            set(loading_, true);
        }
        const bool silent = !load.showLoading && previous && !load.force;
        const auto api = inputs().service->api();
        const Task<TempiAgentProfilesResult> loader = [=]() -> Future<TempiAgentProfilesResult> {
            return fetchRoster(api, workspace, silent, previous);
        };
        const auto cache = cache_;
        const auto outcome = co_await cache->refresh(loader, load.force);
        if (!mounted() || inputs().workspaceId != workspace || cache != cache_) co_return;
        if (outcome.status == TempiPanelCacheLoadStatus::accepted) {
            result_ = outcome.data;
            failed_ = false;
            set(loading_, false);
            warmAvatars();
            openInitialAgentIfReady();
        } else if (outcome.status == TempiPanelCacheLoadStatus::failed && !result_) {
            failed_ = true;
            set(loading_, false);
        }
    }

    /// The cards load the photos that they show; these are for those that scrolling brings, ahead of time, once
    /// for each roster rather than in every build.
    void warmAvatars() {
        if (std::exchange(warmedFor_, result_) == result_) return;
        tempiWarmMemberAvatars(tempiAgentsForWorkspace(result_, {inputs().selectedUserUid, inputs().teamUserUids}));
    }

    static Future<TempiAgentProfilesResult> fetchRoster(std::shared_ptr<TempiApi> api, OptionalText workspace,
                                                        bool silent, std::optional<TempiAgentProfilesResult> previous) {
        const auto fetched = co_await TempiAgentProfilesApi::fetchAgentProfiles(
            api, {.workspaceId = cleaned(workspace), .includeOwnerArchived = true});
        const auto kept = tempiResolveAgentProfilesRefresh({silent, previous, fetched});
        if (!kept) throw TempiCachedPanelLoadException();
        co_return *kept;
    }

    bool canEdit() const {
        return mounted() && result_ &&
               tempiWorkspaceActionAllowed({.canManage = inputs().canManage,
                                            .loadedWorkspaceId = result_->workspaceId,
                                            .backendCanEdit = result_->canEdit,
                                            .selectedWorkspaceId = inputs().workspaceId});
    }

    bool canEditAgent(const TempiAgentProfile& agent) const {
        return canEdit() && std::ranges::any_of(result_->agents, [&](const TempiAgentProfile& listed) {
                   return listed.agentProfileId == agent.agentProfileId;
               });
    }

    /// The page may still edit, in the workspace where an action began.
    std::function<bool()> stillCurrent(const OptionalText& workspace) {
        const std::weak_ptr page = self<TempiAgentsPanelState>();
        return [page, workspace] {
            const auto state = page.lock();
            return state && state->canEdit() && state->inputs().workspaceId == workspace;
        };
    }

    Future<void> edit(TempiAgentProfile agent) {
        if (!canEditAgent(agent) || busy_) co_return;
        const OptionalText workspace = inputs().workspaceId;
        const bool changed = co_await tempiEditAgentProfile(
            context(), {.profile = agent,
                        .isCurrent = stillCurrent(workspace),
                        .onEditScheduleHours = whileAlive([this, agent] { editScheduleHours(agent); }),
                        .setBusy = whileAlive([this](bool busy) { set(busy_, busy); }),
                        .service = inputs().service,
                        .workspaceId = trimmed(workspace)});
        if (!changed || !mounted() || !canEdit() || inputs().workspaceId != workspace) co_return;
        tempiInvalidateAgentProfileReads(*inputs().pageDataCache, inputs().cacheKey, *cache_);
        inputs().onMutated();
        co_await load({.showLoading = false, .force = true});
    }

    /// The agent's own day and night hours, written into the planning's two weeks.
    Future<void> editScheduleHours(TempiAgentProfile agent) {
        if (busy_ || !canEditAgent(agent)) co_return;
        const OptionalText workspace = inputs().workspaceId;
        set(busy_, true);
        const auto outcome = co_await settle(tempiConfigureAgentScheduleHoursForProfile(
            agent.agentProfileId, stillCurrent(workspace), context(), inputs().service, trimmed(workspace)));
        if (!mounted()) co_return;
        set(busy_, false);
        const TempiAgentHoursOutcome result = outcome.value();
        if (!canEdit() || inputs().workspaceId != workspace) co_return;
        if (result.unconfirmed) {
            // They may have been applied: the pages that show the planning read it again, and so does this one.
            inputs().onMutated();
            co_return co_await checkUnconfirmedHours(*result.unconfirmed, workspace);
        }
        if (const OptionalText& refusal = result.message) {
            if (!refusal->isEmpty()) showMessage(context(), *refusal, Tone::warning);
            co_return;
        }
        inputs().onMutated();
        showMessage(context(),
                    u"Horaires et pause enregistrés pour "_s + tempiPrivatePerson(agent.displayLabel) + u"."_s,
                    Tone::success);
        co_await load({.showLoading = false, .force = true});
    }

    /// Hours whose answer was lost when their dialog closed: the planning is read again to say what became of them.
    /// When it cannot be read either, they stay unconfirmed, with "Actualiser" to read it again; nothing is sent
    /// again but by the user.
    Future<void> checkUnconfirmedHours(TempiUnconfirmedAgentHours sent, OptionalText workspace) {
        if (busy_) co_return;
        set(busy_, true);
        const auto read = co_await settle(tempiReadStoredPlanning(inputs().service, trimmed(workspace)));
        if (!mounted()) co_return;
        set(busy_, false);
        if (!canEdit() || inputs().workspaceId != workspace) co_return;
        if (!read.ok()) {
            const std::weak_ptr page = self<TempiAgentsPanelState>();
            showMessage(context(), {.text = tempiAgentHoursUnconfirmedText(),
                                    .tone = Tone::warning,
                                    .persistent = true,
                                    .replacesCurrent = true,
                                    .actionLabel = u"Actualiser"_s,
                                    .onAction = [page, sent, workspace] {
                                        if (const auto state = page.lock(); state && state->mounted())
                                            state->checkUnconfirmedHours(sent, workspace);
                                    }});
            co_return;
        }
        const bool stored = tempiAgentHoursStored(read.value(), sent);
        showMessage(context(), {.text = tempiAgentHoursFoundText(read.value(), sent),
                                .tone = stored ? Tone::success : Tone::warning,
                                .duration = kFoundShown,
                                .replacesCurrent = true});
        if (stored) co_await load({.showLoading = false, .force = true});
    }

    void openInitialAgentIfReady() {
        if (!canEdit()) return;
        lastOpenedInitialAgent_ = tempiOpenInitialAgentProfile(
            {result_->agents, lastOpenedInitialAgent_, inputs().initialAgentProfileId, inputs().selectedUserUid},
            [this](const TempiAgentProfile& agent) {
                context().afterFrame(whileAlive([this, agent] {
                    if (mounted()) edit(agent);
                }));
            });
    }

    /// Creates the profiles that the team inbox's agents lack: sent again, it creates none more. Its failure is said,
    /// and after a lost answer the roster is read again.
    Future<void> syncAgents() {
        if (!canEdit() || busy_) co_return;
        const OptionalText workspace = inputs().workspaceId;
        const OptionalText target = result_ ? OptionalText(result_->workspaceId) : workspace;
        const auto api = inputs().service->api();
        QString failure;
        co_await tempiRunManagementWrite(
            {*this, busy_, failure},
            [api, target] { return TempiTeamScheduleRepository::syncCrewpodAgents(api, target); },
            [this, workspace] { return reloadAfterSync(workspace); },
            TempiWriteWords{.subject = u"la synchronisation des agents"_s});
        if (mounted() && !failure.isEmpty() && inputs().workspaceId == workspace)
            showMessage(context(), failure, Tone::danger);
    }

    Future<> reloadAfterSync(OptionalText workspace) {
        if (inputs().workspaceId != workspace) co_return;
        inputs().onMutated();
        co_await load({.showLoading = false, .force = true});
    }

    void filtersChanged() {
        TempiAgentEmailHistory::ensure(inputs().service->api(), {.workspaceId = inputs().workspaceId,
                                                                 .text = filters_.query(),
                                                                 .onLoaded = whileAlive([this] { rebuild(); })});
        rebuild();
    }

    View build(Context) override {
        const auto agents = tempiAgentsForWorkspace(result_, {inputs().selectedUserUid, inputs().teamUserUids});
        const auto changes = TempiAgentEmailHistory::entriesFor(inputs().service->api(), inputs().workspaceId);
        const auto searched = tempiSearchAgents(agents, changes, filters_.query());
        const auto platform = filters_.platform();
        const auto presence = filters_.presence();
        return TempiAgentsPanelView{
            .query = filters_.query(),
            .searchVisible = searchOpen_ || !filters_.query().isEmpty(),
            .workspaceAgents = agents,
            .shownAgents = tempiFilterAgents(searched, platform, presence),
            .formerEmails = changes,
            .counts = result_ ? std::optional(tempiAgentFilterCounts(searched, platform, presence)) : std::nullopt,
            .presence = presence,
            .platform = platform,
            .loading = loading_,
            .failed = failed_,
            .busy = busy_,
            .canEdit = canEdit(),
            .workspaceId = result_ ? OptionalText(result_->workspaceId) : inputs().workspaceId,
            .onRefresh = [this] { load({}); },
            .onSync = [this] { syncAgents(); },
            .onOpenSearch = [this] { set(searchOpen_, true); },
            .onCloseSearch =
                [this] {
                    searchOpen_ = false;
                    filters_.setQuery({});
                },
            .onQueryChanged = [this](const QString& text) { filters_.setQuery(text); },
            .onPresenceChanged = [this](TempiAgentsPresenceFilter presence) { filters_.setPresence(presence); },
            .onPlatformChanged = [this](TempiAgentPlatformFilter platform) { filters_.setPlatform(platform); },
            .onEdit = [this](const TempiAgentProfile& agent) { edit(agent); },
            .onEditScheduleHours = [this](const TempiAgentProfile& agent) { editScheduleHours(agent); }};
    }

    std::optional<TempiAgentProfilesResult> result_;
    std::optional<TempiAgentProfilesResult> warmedFor_;
    bool loading_ = true;
    bool failed_ = false;
    bool busy_ = false;
    bool searchOpen_ = false;
    Timer timer_;
    std::shared_ptr<TempiAgentProfilesCache> cache_;
    TempiAgentFiltersController filters_;
    Subscription filtersChanged_;
    OptionalText lastOpenedInitialAgent_;
};

} // namespace

std::shared_ptr<ViewState> TempiAgentsPanel::createState() {
    return std::make_shared<TempiAgentsPanelState>();
}

} // namespace tempi
