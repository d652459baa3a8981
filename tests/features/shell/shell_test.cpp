#include "features/shell/tempi_team_scoped_dashboard.h"

#include "data/tempi_local_record_store.h"
#include "features/operations/tempi_dashboard_operation_scope.h"
#include "features/panels/tempi_section_navigation_scope.h"
#include "features/shell/tempi_cached_section_stack.h"
#include "features/shell/tempi_unified_shell_layout.h"
#include "support/dashboard/test_dashboard.h"
#include "support/ui/pictures.h"
#include "ui/view/views.h"
#include "viewmodel/page_cache/tempi_page_cache_scope.h"

namespace tempi {
namespace {

using enum TempiUnifiedSection;

// The sections all share this name, and the lookup yields the one currently shown.
constexpr QStringView kPanel = u"panel";

/// A shell whose header is the banner, and whose sections only say their name.
struct ShellTest : DashboardTest {
    TempiUnifiedShell shell(TempiAccessActor actor = TempiAccessActor::clientOwner) {
        return {.viewModel = vm,
                .accessScope = {.allowed = true, .actor = actor},
                .ownUserKey = *vm->actorUid(),
                .pageCache = cache,
                .header =
                    [this](const TempiShellSlot& slot) {
                        // Refreshed whenever the header is built, so `shown` follows the current
                        // section and its callbacks.
                        shown = slot;
                        return TempiDashboardOperationBanner{};
                    },
                .content =
                    [this](const TempiShellSlot& slot) {
                        // Stored per section, because a section that is no longer shown can still
                        // report a write through the slot it was given.
                        given[slot.section] = slot;
                        return Text{.name = kPanel.toString(), .text = tempiSectionName(slot.section)};
                    }};
    }

    Context panel() const { return window.find(kPanel).element->context(); }

    // Navigates from inside the current panel, as a section would, then pumps so that the returned
    // context belongs to the section just opened.
    Context open(TempiUnifiedSection section) {
        TempiSectionNavigationScope::select(panel(), section);
        pump();
        return panel();
    }

    void report(TempiUnifiedSection source, TempiCacheMutation kind) {
        // Calls through a copy: a rebuild during the call would overwrite the entry in `given`,
        // and with it the function being run.
        TempiShellSlot(given[source]).onMutation(kind);
        pump();
    }

    // Starts from the base key of the latest header slot, so the same section can yield another
    // key after a write. Comparing two results tells whether it will reload.
    TempiScopedCacheKey keyOf(TempiUnifiedSection section) {
        return tempiSectionPageKey(*cache, shown.baseKey, section, *vm);
    }

    const std::shared_ptr<TempiPageDataCache> cache = std::make_shared<TempiPageDataCache>();
    TempiShellSlot shown;
    std::map<TempiUnifiedSection, TempiShellSlot> given;
    // Declared last because building the shell already fills `shown` and `given` and uses the
    // cache. It is also destroyed first, while the members its builders write to still exist.
    ViewDriver window{shell()};
};

TEST_F(ShellTest, AWriteDropsThePanelsItOutdatesAndTheWriterReloadsOnReturn) {
    const Context bonuses = open(primes);
    const Context unrelated = open(downloads);
    const Context writer = open(sanctions);
    const TempiScopedCacheKey before = keyOf(sanctions);
    report(sanctions, TempiCacheMutation::sanctions);
    // Bonuses depend on sanctions and go at once. The section that wrote is on screen, so its key
    // must not change under the user.
    EXPECT_FALSE(bonuses.mounted());
    EXPECT_EQ(keyOf(sanctions), before);

    // Leaving and coming back is what gives the writer a new key. Its panel stays mounted through
    // this and so does the unrelated one: the data is reloaded without rebuilding the element.
    open(downloads);
    open(sanctions);
    EXPECT_NE(keyOf(sanctions), before);
    EXPECT_TRUE(writer.mounted() && unrelated.mounted());
}

TEST_F(ShellTest, AWriteNeverDropsTheShownSection) {
    const Context applications = open(apps);
    const Context domains = open(appsDomains);
    report(appsDomains, TempiCacheMutation::productivityClassification);
    EXPECT_FALSE(applications.mounted());

    // The report now comes from a section that is no longer shown. Neither the writer nor the
    // section that has replaced it on screen may be dropped, although both show classified data.
    const Context pages = open(appsUrls);
    report(appsDomains, TempiCacheMutation::productivityClassification);
    EXPECT_TRUE(domains.mounted() && pages.mounted());
}

TEST_F(ShellTest, ThePlanningOpensAnAgentOnlyWhereTheUserMayGo) {
    const TempiScheduleAgent agent{.agentProfileId = u"p"_s, .userUid = member(2).userUid};
    // The flag selects the destination: true opens the agents section on the profile, false opens
    // productivity filtered by the user's uid.
    shown.openPlanningAgent(agent, true);
    pump();
    EXPECT_EQ(given[agents].focusedAgentProfileId, u"p"_s);
    shown.openPlanningAgent(agent, false);
    pump();
    EXPECT_EQ(shown.section, productivity);
    EXPECT_EQ(vm->memberFilter, member(2).userUid);

    // The same request from an actor without access to the agents section ends on the overview.
    window.show(shell(TempiAccessActor::trackingOnlyCollaborator));
    shown.openPlanningAgent(agent, true);
    pump();
    EXPECT_EQ(shown.section, overview);
}

TEST_F(ShellTest, OnlyTheShownSectionIsPolled) {
    const auto pollsInAMinute = [&] {
        const int before = vm->onlineUsersGeneration;
        // One second over the minute, so that a poll due at exactly 60 s is counted.
        advance(61s);
        return vm->onlineUsersGeneration - before;
    };
    EXPECT_EQ(pollsInAMinute(), 1);
    open(screenshots);
    // Four polls in 61 s fit a beat of fifteen seconds, against one a minute on the overview and
    // none on downloads.
    EXPECT_EQ(pollsInAMinute(), 4);
    EXPECT_FALSE(vm->screenshots.isEmpty());
    open(downloads);
    EXPECT_EQ(pollsInAMinute(), 0);
}

TEST_F(ShellTest, ThePurgeEmptiesTheCachesUnlessARefreshIsRunning) {
    const Context kept = open(primes);
    open(presence);
    // The key is taken before the purge so that the same entry can be looked up afterwards. One
    // entry goes into each store the purge must empty: page cache, local records and activity
    // cache.
    const TempiScopedCacheKey key = keyOf(primes);
    cache->write(key, 1);
    TempiLocalRecordStore::write(u"held"_s, JsonObject{});
    wait(vm->activityCache->load(u"held"_s, [] { return Future<TempiActivitySnapshot>::ready(); }));

    // Held open by hand so that the first purge falls in the middle of a refresh and has to leave
    // everything in place.
    const Completer<> refresh;
    TempiDashboardOperationScope::of(panel())->run(TempiDashboardOperationKind::dataRefresh,
                                                   [&] { return refresh.future(); });
    wait(shown.clearAllCaches());
    EXPECT_TRUE(cache->read<int>(key) && kept.mounted());
    refresh.complete();
    pump();
    EXPECT_TRUE(window.showsPart(u"Actualisation terminée"));

    wait(shown.clearAllCaches());
    pump();
    // The kept panel must go along with the stored data, since it would otherwise still show what
    // has just been purged.
    EXPECT_FALSE(cache->read<int>(key) || kept.mounted() || vm->activityCache->read(u"held"_s));
    EXPECT_TRUE(wait(TempiLocalRecordStore::read(u"held"_s)).isNull());
    EXPECT_TRUE(window.showsPart(u"Cache vidé"));
}

TEST_F(ShellTest, AFraudDecisionInTheShownMonthReloadsUntilTheShellGoes) {
    const auto reloadsFor = [&](const QString& workspace, QDate day) {
        // Compares generations instead of contents, so a reload counts even when it brings back
        // the same data.
        const int before = vm->dashboardGeneration;
        TempiProductivityCacheChanges::publish({workspace, member(1).userUid, kCompanyZone, day});
        finishLoads();
        return vm->dashboardGeneration > before;
    };
    EXPECT_TRUE(reloadsFor(workspaceId(), {2026, 3, 5}));
    EXPECT_FALSE(reloadsFor(u"other"_s, {2026, 3, 5}));

    // Nothing is published here: the pending summary must be picked up by the shell's own timed
    // reload within the 121 s.
    vm->dailySummaries.first().algorithmVersion = kTempiPendingAlgorithmVersion;
    advance(121s);
    EXPECT_FALSE(tempiAnyCalculationPending(vm->dailySummaries));
    // Replacing the shell with an empty view must end its subscription, so the change that
    // reloaded at first now does nothing.
    window.show({});
    EXPECT_FALSE(reloadsFor(workspaceId(), {2026, 3, 5}));
}

TEST_F(ShellTest, WithoutAWorkspaceOneSeesOnlyOneself) {
    vm->selectedWorkspaceId.reset();
    window.show(TempiTeamScopedDashboard{shell()});
    EXPECT_TRUE(window.shows(u"Espace indisponible"));
    // A viewer limited to their own identity needs no workspace and still gets the panel.
    window.show(TempiTeamScopedDashboard{shell(TempiAccessActor::identitySelfViewer)});
    EXPECT_TRUE(window.shows(kPanel));
}

TEST(SectionLifetime, ADirectoryPageOutlivesOnlyTheFirstArrivalOfItsMembers) {
    for (const TempiPageId page : {TempiPageId::agents, TempiPageId::productivity}) {
        const auto pageFor = [&](const QStringList& members) {
            const TempiScopedCacheKey key{.pageId = page,
                                          .filters = tempiAccessCacheFilters({.allowed = true}, members)};
            // The third argument tells whether any members are known yet. Going from none to one
            // keeps the agents page but rebuilds productivity, and going from one to two drops the
            // agents page as well.
            return tempiSectionLifetime(Text{.text = kPanel.toString()}, {}, !members.isEmpty(), key);
        };
        ViewDriver window(pageFor({}));
        const Context first = window.find(kPanel).element->context();
        window.show(pageFor({u"a"_s}));
        EXPECT_EQ(first.mounted(), page == TempiPageId::agents);
        window.show(pageFor({u"a"_s, u"b"_s}));
        EXPECT_FALSE(first.mounted());
    }
}

TEST(Sidebar, WordsAReviewersFourSectionsForThem) {
    const ViewDriver window(
        TempiUnifiedShellLayout{.accessScope = {.allowed = true, .actor = TempiAccessActor::workspaceReviewer}});
    // Headings and entries alternate, so the four entries are Équipe, Planning, Performance and
    // Rapports.
    EXPECT_EQ(window.texts(u"tempi-sidebar").join(u'|'),
              u"SYNTHÈSE|Équipe|ÉQUIPE|Planning|PERFORMANCE|Performance|RAPPORTS|Rapports"_s);
}

} // namespace

} // namespace tempi
