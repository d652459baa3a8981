/*
 * Drives the signed-in shell against a sandbox backend: which sections an account sees, how the
 * menu adapts to width, what a restart or a link restores, and what remains when reads fail or
 * access ends. The fixture holds the Driver, and tests move time on with `advance` instead of
 * sleeping. Several tests take a Context early and later ask whether it is still mounted, which
 * tells a screen that was kept from one that was torn down and rebuilt. Faults are set before the
 * step that should meet them, and cleared to see the recovery.
 */
#include "support/app/driver.h"
#include "support/domain/all_sections.h"
#include "support/ui/pictures.h"

#include "access/tempi_outgoing_sso_selection.h"
#include "data/tempi_local_record_store.h"
#include "features/operations/tempi_dashboard_operation_scope.h"
#include "features/shell/tempi_section_presentation.h"
#include "ui/kit/theme.h"
#include "ui/view/app_lifecycle.h"

namespace tempi {
namespace {

using enum TempiUnifiedSection;
using Sections = QList<TempiUnifiedSection>;

constexpr const char* kDirectory = "rpc_visible_team_directory_v1";
constexpr QStringView kShell = u"tempi-shell";
constexpr QStringView kSidebar = u"tempi-sidebar";
constexpr QStringView kSectionBar = u"tempi_mobile_section_menu_button";

// GoogleTest builds a new fixture for each test, so every test starts with its own Driver and no
// account signed in by an earlier one.
struct Shell : testing::Test {
    Sections listed() const {
        // Starts from all the sections and removes those without an entry on screen, so the result
        // keeps the order of allSections(). Expected lists must be in that order too.
        Sections sections = allSections();
        sections.removeIf(
            [&](auto section) { return !app.shows(QString(u"tempi-section-" + tempiSectionName(section))); });
        return sections;
    }

    // A Context kept from here goes on answering mounted() after the shell is gone, which is how
    // the tests below notice a teardown.
    Context shell() const { return app.find(kShell).element->context(); }
    const sandbox::Member& member(int index) const { return app.company().members[index]; }

    Driver app;
};

TEST_F(Shell, EachActorSeesExactlyTheirSections) {
    // The expected lists build on one another: 5 own sections, 8 more for a team make 13, and 4
    // more make 17 for everything.
    const Sections own{overview, presence, productivity, input, apps};
    const Sections team =
        own + Sections{planning, agents, performance, sanctions, primes, reliquats, payslips, downloads};
    // The four added sections do not all belong at the end, so the list is sorted to match the
    // order given by listed().
    const Sections everything = sorted(team + Sections{screenshots, fraud, exports, settings});
    const QString dashboard = u"tempi-page-overview"_s;
    const std::tuple<Account, QString, Sections> cases[]{
        {Account::owner, dashboard, everything},
        {Account::internalOwner, dashboard, everything},
        {Account::teamManager, dashboard, team},
        {Account::internalStaff, dashboard, team},
        {Account::employee, dashboard, team},
        {Account::trackingOnly, dashboard, own + Sections{performance, downloads}},
        {Account::selfViewer, dashboard, own + Sections{downloads}},
        {Account::selfOperator, dashboard, own + Sections{downloads}},
        {Account::reviewer, u"tempi-reviewer-banner"_s, sorted(Sections{overview, planning, performance, exports})},
        {Account::outsider, u"tempi-access-refused"_s, {}}};
    for (const auto& [account, landing, sections] : cases) {
        // Names the account in a failure message, since all the cases share the same expectations.
        SCOPED_TRACE(app.company().user(account).email.toStdString());
        app.signInAs(account);
        EXPECT_TRUE(app.shows(landing));
        // Not QList's ==, which hands memcmp a null pointer for two empty lists.
        EXPECT_TRUE(std::ranges::equal(listed(), sections));
        app.logOut();
    }
}

TEST_F(Shell, ALinkToAForbiddenSectionShowsNoneOfIt) {
    app.signInAs(Account::teamManager);
    // Two kinds of refusal: a section the actor lacks falls back to the overview, while the
    // owner's address answers with a message.
    app.navigate(u"/my?section=screenshots"_s);
    EXPECT_TRUE(app.showsSection(overview));
    app.navigate(u"/admin"_s);
    EXPECT_TRUE(app.shows(u"Section réservée au propriétaire."));
}

TEST_F(Shell, TheSidebarCollapsesAndGivesWayToTheSectionBar) {
    app.signInAs(Account::owner);
    app.openSection(appsUrls);
    EXPECT_TRUE(app.showsSection(appsUrls));
    app.tap(u"Replier le menu");
    // Lets the collapse finish before the width is measured.
    advance(1s);
    EXPECT_EQ(app.bounds(kSidebar).width(), 64);
    // The collapsed bar draws no text, yet "Planning" must still be found and tapped on the next
    // line.
    EXPECT_EQ(app.texts(kSidebar), QStringList());
    app.tap(u"Planning");
    // appsUrls can be opened but has no lasting entry in the menu: once another section is shown,
    // it is not listed.
    EXPECT_FALSE(listed().contains(appsUrls));

    const Context page = app.find(u"tempi-page-planning").element->context();
    // Tests both sides of the limit: a width of 760 still has the sidebar, and 759 has the section
    // bar in its place.
    app.resize({760, 720});
    EXPECT_TRUE(app.shows(kSidebar) && !app.shows(kSectionBar));
    app.resize({759, 720});
    EXPECT_TRUE(!app.shows(kSidebar) && app.shows(kSectionBar));
    // Crossing the limit must rearrange the shell around the page without rebuilding it, or the
    // page would lose its state.
    EXPECT_TRUE(page.mounted());
    app.openSection(settings);
    EXPECT_TRUE(app.showsSection(settings));
    EXPECT_FALSE(app.shows(u"Navigation Tempiro"));
}

TEST_F(Shell, AVisitedSectionIsKeptUntilTheScopeChanges) {
    app.signInAs(Account::owner);
    app.openSection(presence);
    const Context page = app.find(u"tempi-page-presence").element->context();
    app.openSection(primes);
    EXPECT_FALSE(app.showsSection(presence));
    // The page stays mounted while hidden, even after more than a minute.
    advance(65s);
    EXPECT_TRUE(page.mounted());

    // Changing the period changes the scope, so the hidden page is dropped rather than shown later
    // with the old period's data; the section in view stays the same.
    app.viewModel()->setPreset(TempiDatePreset::yesterday);
    pump();
    EXPECT_FALSE(page.mounted());
    EXPECT_TRUE(app.showsSection(primes));
}

TEST_F(Shell, TheSelectionSurvivesARestart) {
    app.signInAs(Account::owner);
    // An owner starts on their own activity, so the filter chosen next differs from the default
    // and can only come back by being restored.
    EXPECT_EQ(app.viewModel()->memberFilter, app.company().user(Account::owner).uid);
    wait(app.viewModel()->applyFilters(member(1).teamId, member(1).userUid));
    app.viewModel()->setPreset(TempiDatePreset::lastWeek);
    app.openSection(productivity);
    // Leaves time for the selection to settle before the address and period are noted for
    // comparison.
    advance(1s);
    const DateRange period = app.viewModel()->activeRange();
    const QString address = app.address();
    EXPECT_TRUE(address.endsWith(u"section=productivity")) << address.toStdString();

    app.restart();
    EXPECT_TRUE(app.showsSection(productivity));
    EXPECT_EQ(app.viewModel()->memberFilter, member(1).userUid);
    EXPECT_EQ(app.viewModel()->activeRange(), period);
    EXPECT_FALSE(app.viewModel()->dailySummaries.isEmpty());
    advance(1s);
    EXPECT_EQ(app.address(), address);
}

TEST_F(Shell, ALinkGoesBeforeTheStoredSelectionAndShowsNobodyItShouldNot) {
    app.signInAs(Account::owner);
    const QString owner = app.company().user(Account::owner).uid;
    const sandbox::Member& other = app.company().members.back();
    // The link names a workspace, a team, dates, a time zone and a section, all of which must win
    // over what was stored. "all" stands in place of one member.
    app.restart(u"/my?workspace_id=%1&member_id=all&group_id=%2&start=2026-03-02&end=2026-03-04"
                "&timezone=Europe/Paris&section=presence"_s.arg(other.workspaceId, other.teamId));
    EXPECT_TRUE(app.showsSection(presence));
    EXPECT_EQ(app.viewModel()->groupFilter, other.teamId);
    EXPECT_EQ(app.viewModel()->activeRange(), (DateRange{{2026, 3, 2}, {2026, 3, 4}}));
    EXPECT_EQ(app.viewModel()->effectiveTimezone(), u"Europe/Paris"_s);
    // The outgoing selection follows the link's workspace but keeps the signed-in owner as its
    // user.
    EXPECT_EQ(TempiOutgoingSsoSelection::current().value(), (TempiOutgoingSsoSelection{owner, other.workspaceId}));

    // The same member is asked for with two workspace ids. Both times the app must end on
    // app.workspaceId() and the owner's own activity, neither failing nor widening to everybody.
    for (const QString& workspaceId : {app.workspaceId(), u"00000000-0000-4000-8000-000000000000"_s}) {
        app.restart(u"/my?workspace_id=%1&member_id=%2"_s.arg(workspaceId, other.userUid));
        EXPECT_EQ(app.viewModel()->selectedWorkspaceId, app.workspaceId());
        EXPECT_EQ(app.viewModel()->memberFilter, owner);
    }
}

TEST_F(Shell, AWorkspaceListThatFailsCanBeTriedAgainPicture) {
    // Set before signing in, because the workspace list is read on the way to the dashboard.
    app.faults().drop("rpc_list_accessible_workspaces").always();
    app.signInAs(Account::owner);
    EXPECT_TRUE(app.waitFor(u"Sélection indisponible. Vérifiez votre accès puis réessayez."));
    // The kit's failure state: its retry is the one filled button there, as on every other page.
    const QRect retry = app.bounds(u"Réessayer");
    const QImage picture = app.picture();
    // Samples the button's fill 4 units in from its left edge, clear of the label. Bounds are in
    // logical units and the picture in device pixels: at a ratio of 2, (104, 50) is read at (208,
    // 100).
    EXPECT_EQ(picture.pixelColor(QPoint(retry.left() + 4, retry.center().y()) * picture.devicePixelRatio()),
              TempiThemeColors::solid());
    takePictures(app, u"dashboard-selection-failed"_s);
    app.faults().clear();
    advance(5s); // a failed list is not asked for again at once
    app.tap(u"Réessayer");
    EXPECT_TRUE(app.showsSection(overview));
}

TEST_F(Shell, ARemovedTeamGoesWithItsCachedDataAtTheNextRead) {
    app.signInAs(Account::owner);
    const auto vm = app.viewModel();
    const QString teamId = member(1).teamId;
    wait(vm->applyFilters(teamId, {}));
    app.openSection(presence);
    // The key is noted while the team is still selected, as it is needed after the team has gone.
    const QString snapshot = vm->vmDashboardCacheKey();
    const Context before = shell();
    advance(31s);
    // Makes sure that the shell, the cached snapshot and the team are all there first; otherwise
    // the checks that they have gone would pass for nothing.
    ASSERT_TRUE(before.mounted() && (*vm->snapshotCache)[snapshot] && tempiSelectedWorkspaceTeam(vm->groups, teamId));

    // Changes the sandbox directly, so the app learns of it only by its own next read, which must
    // come within the 30 s that follow.
    app.company().findTeam(teamId)->active = false;
    advance(30s);
    EXPECT_FALSE(before.mounted());
    EXPECT_FALSE(tempiSelectedWorkspaceTeam(vm->groups, teamId));
    // Hydrating must find nothing either: the data has to leave the cache itself, not merely the
    // screen.
    EXPECT_FALSE(wait(vm->snapshotCache->hydrate(snapshot)));
    EXPECT_TRUE(app.showsSection(presence));
    EXPECT_FALSE(vm->isLoading);
}

TEST_F(Shell, NothingShowsWhileTheTeamsAreUnverifiedPicture) {
    // The 40 s delay outlasts the app's patience: at 31 s it must already have given up and say
    // that the teams are unavailable.
    app.faults().delay(kDirectory, 40s).always();
    app.signInAs(Account::teamManager);
    EXPECT_TRUE(app.shows(u"Vérification des équipes"));
    advance(31s);
    EXPECT_TRUE(app.shows(u"Équipes indisponibles"));
    takePictures(app, u"shell-teams-unavailable"_s);
    app.faults().clear();
    // Nothing is tapped: once the fault is cleared, the shell has to come back by itself.
    EXPECT_TRUE(app.waitFor(kShell));

    advance(1s);
    // A stand-alone record that serves as a probe: it must be gone once the directory is refused.
    TempiLocalRecordStore::write(u"held"_s, JsonObject{{"secret", 1}});
    app.faults().fail(kDirectory, "42501").always();
    // Leaving the front and returning makes the app read the directory again without any time
    // being advanced.
    for (const bool inFront : {false, true}) processWide<AppLifecycle>().inFront.set(inFront);
    pump();
    EXPECT_FALSE(app.shows(kShell));
    EXPECT_TRUE(wait(TempiLocalRecordStore::read(u"held"_s)).isNull());
    app.faults().clear();
    app.tap(u"Réessayer");
    EXPECT_TRUE(app.shows(kShell));
    EXPECT_TRUE(app.viewModel()->hasDashboardData);
}

TEST_F(Shell, ADirectoryThatDidNotAnswerKeepsTheVerifiedOneAndItsScreen) {
    // Failures that say nothing about access: two server errors, an HTML page sent with status 200
    // and a dropped request. Without always(), a fault covers one read and the following one is
    // normal.
    const std::function<void()> mishaps[] = {
        [&] { app.faults().fail(kDirectory, "503", "unavailable", 503); },
        [&] { app.faults().fail(kDirectory, "500"); },
        [&] {
            app.faults().reply(kDirectory, {.status = 200,
                                            .headers = {{"content-type", "text/html"}},
                                            .body = "<html><body>Bad gateway</body></html>"});
        },
        [&] { app.faults().drop(kDirectory); },
    };
    app.signInAs(Account::teamManager);
    ASSERT_TRUE(app.waitFor(kShell));
    TempiLocalRecordStore::write(u"held"_s, JsonObject{{"kept", 1}});
    const Context before = shell();
    for (const auto& mishap : mishaps) {
        mishap();
        // Long enough for the failed read and a later one, with the same shell and the local
        // record having to last through both.
        advance(61s);
        EXPECT_TRUE(before.mounted());
        EXPECT_FALSE(app.shows(u"Équipes indisponibles"));
        EXPECT_FALSE(wait(TempiLocalRecordStore::read(u"held"_s)).isNull());
    }
    // The next read that is answered tells again.
    app.faults().fail(kDirectory, "42501");
    advance(30s);
    EXPECT_FALSE(before.mounted());
    EXPECT_TRUE(app.shows(u"Équipes indisponibles"));
}

TEST_F(Shell, ASlowBackendEndsInTheSameDashboard) {
    app.signInAs(Account::teamManager);
    const auto summaries = app.viewModel()->dailySummaries.size();
    // With no summaries at the start, the equality at the end could hold for an empty dashboard.
    ASSERT_GT(summaries, 0);
    app.faults().delay(kAnyRequest, 300ms).always();
    app.restart();
    EXPECT_TRUE(app.waitFor(u"Chargement Tempiro"));
    EXPECT_TRUE(app.waitFor(kShell));
    advance(20s);
    EXPECT_FALSE(app.viewModel()->isLoading || app.viewModel()->isLoadingOnlineUsers);
    EXPECT_EQ(app.viewModel()->dailySummaries.size(), summaries);
}

TEST_F(Shell, TheBannerTellsOfARefreshFromAnySection) {
    app.signInAs(Account::owner);
    // The operation belongs to the shell's scope, not to a page, so its banner must follow into a
    // section opened after it started.
    TempiDashboardOperationScope::of(shell())->run(TempiDashboardOperationKind::dataRefresh, [] { return delay(3s); });
    app.openSection(primes);
    EXPECT_TRUE(app.showsPart(u"Actualisation des données en cours"));
    advance(3s);
    // Matches the start of the text alone, so what follows the 3 does not matter.
    EXPECT_TRUE(app.showsPart(u"Actualisation terminée en 3"));
}

TEST_F(Shell, TheNextAccountSeesNothingOfTheFirst) {
    app.signInAs(Account::owner);
    // Holding the first view model keeps it alive past the logout, so that its disposal can be
    // checked.
    const auto first = app.viewModel();
    const sandbox::Member& watched = member(5);
    wait(first->applyFilters({}, watched.userUid));
    app.openSection(presence);
    advance(1s);
    const QString snapshot = first->vmDashboardCacheKey();
    app.logOut();
    EXPECT_TRUE(first->isDisposed);

    // Drops the first account's requests, which rightly name the watched member, so that the loop
    // below judges the second account's alone.
    app.sandbox().forgetRequests();
    app.signInAs(Account::employee);
    // Three minutes let repeated background reads happen, as one of them could still carry the old
    // selection.
    advance(3min);
    const auto second = app.viewModel();
    EXPECT_TRUE(app.showsSection(overview));
    EXPECT_EQ(second->scopedUserUids, QStringList{app.company().user(Account::employee).uid});
    // The first account's key is tried through the second's cache, to show that the snapshot did
    // not outlast the logout.
    EXPECT_FALSE(wait(second->snapshotCache->hydrate(snapshot)));
    EXPECT_FALSE(app.showsPart(watched.displayName()) || app.showsPart(u"owner@") ||
                 app.address().contains(watched.userUid));
    for (const auto& request : app.sandbox().requests())
        EXPECT_FALSE(request.parameters.dump().contains(watched.userUid)) << request.name.toStdString();
}

TEST_F(Shell, Pictures) {
    app.signInAs(Account::owner);
    app.openSection(sanctions);
    takePictures(app, u"shell"_s);
    app.openSection(appsUrls);
    takePictures(app, u"shell-applications"_s);
    app.tap(u"Replier le menu");
    advance(1s);
    takePictures(app, u"shell-collapsed"_s);
    // Below the 760 limit the section bar takes over, and it is the button tapped next to open the
    // menu.
    app.resize({600, 720});
    app.tap(kSectionBar);
    takePictures(app, u"shell-menu"_s);
}

} // namespace

} // namespace tempi
