/*
 * Runs one visit to the dashboard. The state polls until there is a signed-in user with access,
 * then makes the view model and a selection controller that prepares it; until the selection is
 * ready, content() shows a loading panel in place of the Dashboard view. If preparation fails, the
 * page offers a retry with the same view model; if it yields false, both objects are released and
 * the wait starts again. The start can therefore run several times in one visit, and release() has
 * to undo all that it made.
 */
#include "app/dashboard/tempi_unified_dashboard_page.h"

#include "access/supabase_ready.h"
#include "app/dashboard/tempi_unified_section_content.h"
#include "data/buckets/tempi_five_minute_bucket_cache.h"
#include "features/owner_alerts/tempi_owner_alerts_host.h"
#include "features/panels/tempi_dashboard_selection_scope.h"
#include "features/session/tempi_session_scope.h"
#include "features/shell/tempi_overview_request_lifecycle.h"
#include "features/shell/tempi_team_scoped_dashboard.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_brand.h"
#include "viewmodel/tempi_member_rules.h"
#include "viewmodel/tempi_section_rules.h"

namespace tempi {
namespace {

// 80 tries 250 ms apart give about 20 seconds of quick polling. After the 80th the page waits a
// second between tries, for as long as it is open.
constexpr int kQuickAttempts = 80;
constexpr Duration kQuickRetry = 250ms;
constexpr Duration kSlowRetry = 1s;

// Empty both before the client is ready and while nobody is signed in; the caller treats the two
// alike and tries again.
std::optional<AuthUser> signedInUser() {
    const auto client = SupabaseReady::clientOrNull();
    return client ? client->auth().currentUser() : std::nullopt;
}

/// The only part of the page that follows the view model's every notification.
struct Dashboard {
    std::shared_ptr<AdminTempiroVm> vm;
    std::shared_ptr<TempiDashboardSelectionController> selection;
    std::shared_ptr<TempiPageDataCache> pageCache;
    TempiAccessScope accessScope;
    std::shared_ptr<TempiPerformanceActionsController> performanceActions;

    View build(Context context) const {
        context.watch(*vm);
        const TempiUnifiedShell shell{
            .viewModel = vm,
            .accessScope = accessScope,
            .ownUserKey = vm->actorUid().value_or(u"anonymous"_s),
            .pageCache = pageCache,
            .initialSection = selection->section(),
            .header = [actions = performanceActions](
                          const TempiShellSlot& slot) { return tempiDashboardHeader(slot, actions); },
            .content = [actions = performanceActions](
                           const TempiShellSlot& slot) { return TempiUnifiedSectionContent{slot, actions}; }};
        const auto opened = [selection = selection](const QString& id) { selection->recordWorkspaceOpened(id); };
        return TempiOwnerAlertsHost{vm->selectedWorkspaceId, accessScope.isOwner(),
                                    TempiTeamScopedDashboard{shell, opened}};
    }
};

// While vm_ is empty the page waits for a user. Once it is set, selection_ follows at once, and
// the two flags tell whether the selection is being prepared, has failed or is ready.
class DashboardPageState : public StateOf<TempiUnifiedDashboardPage> {
    void started() override { initializeVmWhenUserReady(); }

    // The timer's callback captures `this`, so it must be stopped here. performanceActions_ is
    // disposed here and not in release(), which may run several times in one visit.
    void disposed() override {
        performanceActions_->dispose();
        retry_.stop();
        release();
        TempiFiveMinuteBucketCache::clear(false);
    }

    void release() {
        pageCache_->clear();
        // Each member is emptied before its object is disposed, so code that runs during dispose()
        // finds none here, and a second release() passes over them. The selection goes first, as
        // it was prepared with the view model.
        if (selection_) std::exchange(selection_, {})->dispose();
        if (vm_) std::exchange(vm_, {})->dispose();
        selectionReady_ = false;
    }

    void initializeVmWhenUserReady() {
        const auto user = signedInUser();
        // Read again at each try, as access may be granted while the page waits.
        accessScope_ = tempiAccessScope(context());
        if (!user || !accessScope_.allowed) {
            retry_.start(++readyAttempts_ <= kQuickAttempts ? kQuickRetry : kSlowRetry,
                         [this] { initializeVmWhenUserReady(); });
            return;
        }
        set(vm_, createViewModel(*user));
        startInitialLoad();
    }

    std::shared_ptr<AdminTempiroVm> createViewModel(const AuthUser& user) const {
        const bool isOwner = accessScope_.isOwner();
        const bool selfOnly = accessScope_.requiresSelfScope();
        const TempiUnifiedSection section = inputs().initialSection;
        const auto vm = std::make_shared<AdminTempiroVm>(
            TempiVmSetup{.service = TempiService::defaultService(),
                         .selfScopeUserUid = selfOnly ? OptionalText(user.id) : std::nullopt,
                         .principalOwnerUid = tempiPrincipalOwnerUserUid(accessScope_, user.email, user.id),
                         .selfOnly = selfOnly,
                         .screenshotsEnabled = isOwner && section == TempiUnifiedSection::screenshots});
        vm->overviewLifetime.setActive(context().isActive());
        // Set before prepare() gets the view model. A self-scoped user needs no such filter, being
        // bound to their own id above.
        if (isOwner && inputs().defaultsToOwnMember && !tempiSectionDefaultsToTeam(accessScope_, section))
            vm->memberFilter = user.id;
        return vm;
    }

    // Serves the first load and the retry button alike; on a retry the failed controller is still
    // there and goes first. Needs vm_ to be set.
    Future<> startInitialLoad() {
        if (selection_) selection_->dispose();
        // The controller is disposed before this state is, and then calls nothing back.
        const auto selection = selection_ =
            std::make_shared<TempiDashboardSelectionController>(TempiDashboardSelectionController::Setup{
                .userUid = trimmed(vm_->actorUid()),
                .currentUserUid = [client = vm_->service->client()] { return client->userId(); },
                .accessScope = accessScope_,
                .initialUri = inputs().routeUri,
                .section = inputs().initialSection,
                .onAuthorized = [this] { set(selectionReady_, true); },
                .publishLocation =
                    [this](const Uri& address) {
                        tempiRouter(context())->report(TempiDashboardSelection::historyRoute(address));
                    }});
        // Lowered before the wait, so a retry shows the loading panel instead of the old error.
        selectionReady_ = selectionError_ = false;
        rebuild();

        const auto prepared = co_await settle(selection->prepare(vm_));
        // A retry or release() has taken the controller away meanwhile, so this outcome is stale
        // and must leave the flags alone.
        if (selection != selection_) co_return;
        rebuild();
        if (!prepared.ok()) {
            selectionError_ = true;
        } else if (prepared.value()) {
            selectionReady_ = true;
        } else {
            // Starts over with a new view model. readyAttempts_ keeps its count, so the wait
            // resumes at the pace it had reached.
            release();
            initializeVmWhenUserReady();
        }
    }

    View content() {
        // Tested first, so a failure after onAuthorized has shown the dashboard still replaces it.
        if (selectionError_) {
            return StatusPanel{.name = u"selection_unavailable"_s,
                               .icon = Icons::cloud_off,
                               .tone = Tone::danger,
                               .message = u"Sélection indisponible. Vérifiez votre accès puis réessayez."_s,
                               .actions = {RetryButton{.onTap = [this] { startInitialLoad(); }}}};
        }
        if (!selectionReady_) {
            return TempiLoadingPanel{.title = u"Chargement Tempiro"_s,
                                     .message = u"Chargement de votre espace en cours, patientez."_s,
                                     .detail = u"Nous préparons votre dashboard et votre session de suivi."_s};
        }
        return Provide{TempiDashboardSelectionScope{selection_},
                       Provide{vm_, Dashboard{vm_, selection_, pageCache_, accessScope_, performanceActions_}}};
    }

    // vm_ is empty here while the page waits for a user.
    View build(Context) override { return TempiOverviewRequestLifecycle{vm_, content()}; }

    const std::shared_ptr<TempiPageDataCache> pageCache_ = std::make_shared<TempiPageDataCache>();
    std::shared_ptr<AdminTempiroVm> vm_;
    std::shared_ptr<TempiDashboardSelectionController> selection_;
    TempiAccessScope accessScope_;
    /// One for the shell, whose header shows the performance page's buttons.
    const std::shared_ptr<TempiPerformanceActionsController> performanceActions_ =
        std::make_shared<TempiPerformanceActionsController>();
    bool selectionReady_ = false;
    bool selectionError_ = false;
    int readyAttempts_ = 0;
    Timer retry_;
};

} // namespace

TempiUnifiedDashboardPage TempiUnifiedDashboardPage::forRoute(const Uri& routeUri) {
    // A route that names no section opens the overview, and only then may an owner start on
    // themselves.
    const auto section = tempiRouteSection(routeUri);
    return {.initialSection = section.value_or(TempiUnifiedSection::overview),
            .defaultsToOwnMember = !section,
            .routeUri = routeUri};
}

std::shared_ptr<ViewState> TempiUnifiedDashboardPage::createState() {
    return std::make_shared<DashboardPageState>();
}

} // namespace tempi
