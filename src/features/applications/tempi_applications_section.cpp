#include "features/applications/tempi_applications_section.h"

#include "core/log.h"
#include "data/api/tempi_activity_api.h"
#include "features/applications/tempi_apps_urls_panel.h"
#include "features/website_rules/tempi_website_sanction_rules_panel.h"
#include "ui/kit/kit.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {
namespace {

constexpr Duration kLoadLimit = 35s;

/// Whose activity, over which days, the dashboard's choices ask for.
struct ActivityScope {
    QString cacheKey;
    TempiActivitySnapshotApi::Query query;
    /// The chosen team no longer exists, which must not read as "everybody".
    bool teamUnavailable = false;

    static ActivityScope of(const AdminTempiroVm& vm) {
        const OptionalText team = vm.effectiveGroupFilter();
        ActivityScope scope{.query = {.start = vm.activeStart(),
                                      .end = vm.activeEndExclusive(),
                                      .timezone = tempiResolveTimezone(vm.timezonePreference()),
                                      .workspaceId = vm.effectiveWorkspaceId()}};
        const auto members = tempiWorkspaceDisplayUserUids(vm.groups, team, vm.effectiveUserFilter());
        if (members) scope.query.userUids = sorted(*members);
        scope.teamUnavailable = team && (!members || !tempiSelectedWorkspaceTeam(vm.groups, team));
        const QString memberPart = members ? scope.query.userUids->join(u',') : u"all"_s;
        scope.cacheKey = QStringList{trimmed(vm.actorUid()),
                                     trimmed(scope.query.workspaceId),
                                     trimmed(vm.effectiveUserFilter()),
                                     trimmed(team),
                                     toIso(scope.query.start),
                                     toIso(scope.query.end),
                                     scope.query.timezone,
                                     scope.teamUnavailable ? u"unavailable"_s : memberPart}
                             .join(u'|');
        return scope;
    }

    bool isEmptyTeam() const { return !teamUnavailable && TempiApiJson::matchesNobody(query.userUids); }
};

Future<TempiActivitySnapshot> fetchSnapshot(std::shared_ptr<AdminTempiroVm> vm, ActivityScope scope, bool force) {
    if (scope.teamUnavailable) throw StateError(u"Group activity scope unavailable."_s);
    const auto fetch = [api = vm->api(), query = scope.query] {
        return TempiActivityRepository::fetchCachedActivitySnapshot(api, query);
    };
    co_return co_await withTimeout(vm->activityCache->load(scope.cacheKey, fetch, force), kLoadLimit);
}

struct ActivityPanel {
    QString name = u"tempi-applications"_s;
    std::shared_ptr<AdminTempiroVm> vm;
    TempiAppsPanelMode mode;
    bool allowed = false;
    Callback<> onMutation;

    static std::shared_ptr<ViewState> createState();
};

class ActivityPanelState : public StateOf<ActivityPanel> {
    void started() override { load(false); }

    void inputsChanged(const ActivityPanel&) override {
        if (ActivityScope::of(*inputs().vm).cacheKey == scopeKey_) return;
        snapshot_.reset();
        load(false);
    }

    /// A forced load leaves the snapshot on show until the new one comes.
    Future<> load(bool force) {
        const auto turn = loads_.next();
        const auto vm = inputs().vm;
        const ActivityScope scope = ActivityScope::of(*vm);
        scopeKey_ = scope.cacheKey;
        emptyTeam_ = scope.isEmptyTeam();
        refreshFailed_ = false;
        const bool reads = scope.query.workspaceId && !emptyTeam_;
        if (reads && !force) snapshot_ = vm->activityCache->read(scopeKey_);
        // A fresh snapshot of the scope is what a load would answer, so it shows at once as loaded.
        set(loading_, reads && (force || !snapshot_));
        if (!loading_) co_return;

        const auto loaded = co_await settle(fetchSnapshot(vm, scope, force));
        if (!mounted() || !turn.isLatest()) co_return;
        refreshFailed_ = !loaded.ok();
        if (loaded.ok() && ActivityScope::of(*vm).cacheKey == scopeKey_) snapshot_ = loaded.value();
        set(loading_, false);
    }

    Future<bool> refreshAfterWrite() {
        const ActivityPanel panel = inputs();
        // This empties the activity cache at once, so the load below cannot join one that began before the write.
        const auto dashboard = settle(panel.vm->clearDashboardCachesAndRefresh());
        co_await load(true);
        if (const auto outcome = co_await dashboard; !outcome.ok())
            logFailure(u"[TEMPI][VM] refresh after a write"_s, outcome.failure());
        if (panel.onMutation) panel.onMutation();
        co_return !refreshFailed_;
    }

    TempiWebsiteSanctionMenuConfig configWith(Task<bool> refresh) const {
        return {inputs().vm->service, inputs().vm->effectiveWorkspaceId(), inputs().allowed, std::move(refresh)};
    }

    View rulesPanel() {
        const auto config = configWith([this] { return refreshAfterWrite(); });
        const bool listsSites =
            inputs().mode == TempiAppsPanelMode::apps || inputs().mode == TempiAppsPanelMode::domains;
        if (!listsSites || !config.workspaceId) return {};
        return TempiWebsiteSanctionRulesPanel{
            .key = u"%1|%2|%3"_s.arg(*config.workspaceId, trimmed(inputs().vm->actorUid())).arg(config.allowed),
            .config = config,
            .revision = menuWrites_};
    }

    View activity() {
        if (emptyTeam_) return EmptyState{.text = u"Aucun membre dans l’équipe sélectionnée."_s, .icon = Icons::groups};
        const Callback<> reload = [this] { load(true); };
        if (!snapshot_ && loading_) return LoadingState{};
        if (!snapshot_)
            return EmptyState{.icon = Icons::cloud_off,
                              .action = Button{.label = u"Chargement indisponible. Réessayer"_s,
                                               .icon = Icons::refresh,
                                               .kind = ButtonKind::text,
                                               .onTap = reload}};
        const auto afterMenuWrite = [this] {
            ++menuWrites_;
            return refreshAfterWrite();
        };
        return TempiAppsUrlsPanel{
            *snapshot_, inputs().vm->iconCatalog,        inputs().mode, configWith(afterMenuWrite), loading_,
            reload,     inputs().vm->effectiveTimezone()};
    }

    View build(Context) override {
        const View stale =
            Pad{{kPagePadding, kPagePadding, kPagePadding, 0},
                Notice{.text = u"Actualisation indisponible. Dernières données conservées."_s, .tone = Tone::warning}};
        return Column{
            .children = {rulesPanel(), when(snapshot_ && refreshFailed_, stale), Expanded{.child = activity()}}};
    }

    Generation loads_;
    QString scopeKey_;
    std::optional<TempiActivitySnapshot> snapshot_;
    bool loading_ = false;
    bool refreshFailed_ = false;
    bool emptyTeam_ = false;
    int menuWrites_ = 0;
};

std::shared_ptr<ViewState> ActivityPanel::createState() {
    return std::make_shared<ActivityPanelState>();
}

} // namespace

View tempiBuildUnifiedApplicationsSection(std::shared_ptr<AdminTempiroVm> vm, TempiAppsPanelMode mode, bool allowed,
                                          Callback<> onMutation) {
    return ActivityPanel{.vm = std::move(vm), .mode = mode, .allowed = allowed, .onMutation = std::move(onMutation)};
}

} // namespace tempi
