/*
 * Keeps the state of the dashboard's frame: the section shown, those visited and so kept in the
 * stack, the cache key they were built for, and one refresh timer. Choices from the navigation and
 * from new inputs go through selectSection(), which checks access and the page's dirty mark before
 * show() records the visit and resets the timer. Each build works out the cache key anew and drops
 * the other kept sections if it has changed, before a slot is made from it. Sections report their
 * writes and ask for purges through the callbacks in their slots.
 */
#include "features/shell/tempi_unified_shell.h"

#include "core/log.h"
#include "features/operations/tempi_dashboard_operation_scope.h"
#include "features/panels/tempi_dashboard_selection_scope.h"
#include "features/shell/tempi_cached_section_stack.h"
#include "features/shell/tempi_fraud_cache_listener.h"
#include "features/shell/tempi_unified_shell_layout.h"
#include "ui/view/state.h"
#include "viewmodel/page_cache/tempi_page_cache_scope.h"
#include "viewmodel/tempi_dashboard_purge.h"
#include "viewmodel/tempi_overview_demand.h"

namespace tempi {
namespace {

using Section = TempiUnifiedSection;

constexpr Duration kOverviewRefreshPeriod = 60s;
constexpr Duration kScreenshotsRefreshPeriod = 15s;

class TempiUnifiedShellState : public StateOf<TempiUnifiedShell> {
    AdminTempiroVm& vm() const { return *inputs().viewModel; }
    TempiPageDataCache& cache() const { return *inputs().pageCache; }
    bool mayOpen(Section section) const { return mounted() && inputs().accessScope.canAccessSection(section); }

    void started() override { show(inputs().initialSection); }

    void inputsChanged(const TempiUnifiedShell& old) override {
        // The page hands the shown section back a frame late; following that echo would undo a click made meanwhile.
        const bool asksForAnother =
            old.initialSection != inputs().initialSection && inputs().initialSection != observedSection_;
        // A changed scope selects the initial section again too, even if that section is the same
        // as before.
        if (asksForAnother || old.accessScope != inputs().accessScope)
            context().afterFrame([this] { selectSection(inputs().initialSection); });
    }

    void disposed() override {
        liveRefresh_.stop();
        operations_->dispose();
    }

    void show(Section section) {
        if (!visitedSections_.contains(section)) visitedSections_.append(section);
        set(section_, section);
        configureLiveRefresh();
    }

    // Does nothing for a section the user may not open. The dirty mark is dealt with before the
    // section is shown: a page built on the dashboard snapshot is shown and then refreshed, while
    // another page is rebound, and only if it was visited, since an unvisited one has no kept
    // panel to bring up to date.
    void selectSection(Section section) {
        if (!mayOpen(section)) return;
        const TempiPageId page = tempiPageOf(section);
        const bool dirty = lastKey_ && cache().consumeDirty(*lastKey_, page);
        const bool snapshotPage = dirty && tempiUsesDashboardSnapshot(page);
        if (dirty && !snapshotPage && visitedSections_.contains(section)) cache().rebindDirtyPage(*lastKey_, page);
        show(section);
        if (snapshotPage) refreshLiveOverview();
    }

    // A profile needs access to the agents' section, and productivity needs a uid that is not
    // blank as well; otherwise the call has no effect. A refused profile does not fall back to
    // productivity.
    void openPlanningAgent(const TempiScheduleAgent& agent, bool openProfile) {
        const QString userUid = trimmed(agent.userUid);
        if (openProfile && mayOpen(Section::agents)) {
            // Set before show(), so that the slot built for the agents' section already carries
            // it.
            focusedAgentProfileId_ = agent.agentProfileId;
            show(Section::agents);
        } else if (!openProfile && !userUid.isEmpty() && mayOpen(Section::productivity)) {
            show(Section::productivity);
            vm().applyFilters({}, userUid);
        }
    }

    void configureLiveRefresh() {
        // Stopped first in every case, so that at most one refresh runs and a section without one
        // leaves none behind.
        liveRefresh_.stop();
        if (section_ == Section::overview) {
            liveRefresh_.startPeriodic(kOverviewRefreshPeriod, [this] { refreshLiveOverview(); });
        } else if (section_ == Section::screenshots && inputs().accessScope.isOwner()) {
            vm().enableScreenshots();
            liveRefresh_.startPeriodic(kScreenshotsRefreshPeriod, [this] {
                // A tick that finds the previous load still under way skips it, so slow answers do
                // not pile up requests. The two loads are judged apart: one may be skipped while
                // the other starts.
                if (!vm().isLoadingScreenshots) vm().refreshScreenshots();
                if (!vm().isLoadingOnlineUsers) vm().refreshOnlineUsers();
            });
        }
    }

    Future<> refreshLiveOverview() {
        // settle() turns a failure into a value, so a failed refresh is only logged and the next
        // tick tries again.
        const auto outcome = co_await settle(tempiRefreshOverviewStatus(vm()));
        if (!outcome.ok()) debugLog(u"[TEMPI][CACHE] refresh error=" + outcome.failure().kind());
    }

    /// The panels that the write has put out of date are built afresh when they are next opened.
    void handleMutation(TempiCacheMutation kind, Section source) {
        if (!mounted() || !lastKey_) return;
        const QList<TempiPageId> outdated = cache().invalidateMutation(*lastKey_, kind, tempiPageOf(source));
        // The writing section and the shown one stay even if their pages are outdated, as dropping
        // them would throw away a panel in use. If A writes while B is shown, and A, B and C are
        // all outdated, only C goes.
        visitedSections_.removeIf([&](Section visited) {
            return visited != source && visited != section_ && outdated.contains(tempiPageOf(visited));
        });
        rebuild();
    }

    void keepOnlyShownSection() {
        visitedSections_ = {section_};
        focusedAgentProfileId_.reset();
    }

    // The work goes through the operation controller, and the refresh follows only if it ran.
    // Forgetting lastKey_ makes the next build adopt its key without invalidating or evicting what
    // has just been purged.
    Future<> clearAllCaches() {
        if (!mounted()) co_return;
        const bool ran = co_await operations_->run(TempiDashboardOperationKind::cachePurge, [this] {
            tempiPurgeDashboardCaches(vm(), cache());
            keepOnlyShownSection();
            set(lastKey_, std::nullopt);
            return Future<>::ready();
        });
        if (ran && mounted()) refreshLiveOverview();
    }

    // The first key is simply adopted. After that, a new context in the same workspace invalidates
    // the old context, while another workspace evicts the old one whole. Either way the other kept
    // sections go, as they were built for the old key.
    void synchronizeScope(const TempiScopedCacheKey& baseKey) {
        if (lastKey_) {
            // An equal key is the same context, and comparing it writes none of the long identities.
            if (*lastKey_ == baseKey || lastKey_->contextIdentity() == baseKey.contextIdentity()) return;
            if (lastKey_->workspaceIdentity() == baseKey.workspaceIdentity())
                cache().invalidateContext(*lastKey_);
            else
                cache().evictWorkspace(*lastKey_);
            keepOnlyShownSection();
        }
        lastKey_ = baseKey;
    }

    TempiShellSlot slotFor(Section section, const TempiScopedCacheKey& baseKey) {
        return {.section = section,
                .viewModel = inputs().viewModel,
                .accessScope = inputs().accessScope,
                .pageCache = inputs().pageCache,
                .baseKey = baseKey,
                .focusedAgentProfileId = focusedAgentProfileId_,
                .openPlanningAgent = whileAlive(std::bind_front(&TempiUnifiedShellState::openPlanningAgent, this)),
                .onMutation = whileAlive([this, section](TempiCacheMutation kind) { handleMutation(kind, section); }),
                .clearAllCaches = [this, shell = weak_from_this()] {
                    // It has to hand back a future even when the shell is gone, so it tests the
                    // weak pointer itself and answers with one that is already done.
                    return shell.expired() ? Future<>::ready() : clearAllCaches();
                }};
    }

    View build(Context context) override {
        TempiDashboardSelectionScope::observe(context, section_);
        // Remembered for inputsChanged(), which takes an initial section equal to this one for the
        // parent's echo.
        observedSection_ = section_;
        const TempiScopedCacheKey baseKey = tempiPageCacheScope(inputs().accessScope, inputs().ownUserKey, vm());
        synchronizeScope(baseKey);
        // Access may have shrunk since the visits. The shown section stays even when it is no
        // longer allowed, because the stack needs it.
        visitedSections_.removeIf([&](Section visited) { return visited != section_ && !mayOpen(visited); });

        const View stack = TempiCachedSectionStack{section_, visitedSections_, [this, baseKey](Section kept) {
                                                       return inputs().content(slotFor(kept, baseKey));
                                                   }};
        const View layout =
            TempiUnifiedShellLayout{.section = section_,
                                    .accessScope = inputs().accessScope,
                                    .onSelect = whileAlive([this](Section chosen) { selectSection(chosen); }),
                                    .header = inputs().header(slotFor(section_, baseKey)),
                                    .content = stack};
        return TempiFraudCacheListener{inputs().viewModel, inputs().pageCache, inputs().ownUserKey,
                                       TempiDashboardOperationScope{operations_, layout, vm().effectiveTimezone()}};
    }

    Section section_ = Section::overview;
    Section observedSection_ = Section::overview;
    QList<Section> visitedSections_;
    OptionalText focusedAgentProfileId_;
    /// The base key that the kept sections were built for.
    std::optional<TempiScopedCacheKey> lastKey_;
    Timer liveRefresh_;
    const std::shared_ptr<TempiDashboardOperationController> operations_ =
        std::make_shared<TempiDashboardOperationController>();
};

} // namespace

std::shared_ptr<ViewState> TempiUnifiedShell::createState() {
    return std::make_shared<TempiUnifiedShellState>();
}

} // namespace tempi
