/*
 * Exercises what a user can do on a loaded dashboard: the screenshot gallery, presence, the time
 * zone, the productive session, member profiles and the export rows. Most tests make a request
 * fail or answer late, change the choice or the workspace meanwhile, and then check that the view
 * model shows neither stale data nor a loading state that never ends. Tests that need special
 * answers during the first load create the dashboard unloaded and call loadInitial themselves.
 */
#include "core/process_wide.h"
#include "platform/preferences.h"
#include "support/dashboard/test_dashboard.h"
#include "support/platform/fake_platform.h"
#include "viewmodel/tempi_member_rules.h"

namespace tempi {
namespace {

constexpr auto kGallery = "rpc_get_screenshots_page_r20a";
constexpr auto kActivation = "rpc_activate_productivity_session";

using DashboardActions = DashboardTest;

TEST_F(DashboardActions, TheGalleryIsSharedKeptOnFailureAndFollowsItsFilters) {
    wait(vm->applyFilters({}, member(0).userUid));
    EXPECT_EQ(count(kGallery), 0);
    vm->enableScreenshots();
    // Enabling the gallery already starts a load; the refresh joins it, which leaves one request.
    wait(vm->refreshScreenshots());
    EXPECT_EQ(count(kGallery), 1);
    const auto loaded = vm->screenshots;
    ASSERT_FALSE(loaded.isEmpty());

    faults().fail(kGallery, "XX000");
    wait(vm->refreshScreenshots());
    EXPECT_EQ(vm->screenshotsError, u"Les captures n'ont pas pu être chargées. Réessayez."_s);
    // At 46 seconds the answer comes too late, and the message tells a slow load from a failed
    // one. In both cases the screenshots loaded before stay.
    faults().delay(kGallery, 46s);
    wait(vm->refreshScreenshots());
    EXPECT_EQ(vm->screenshotsError, u"Le chargement des captures prend trop de temps. Réessayez."_s);
    EXPECT_EQ(vm->screenshots, loaded);

    // The refresh under the old filter is still out when the platform changes. The minute below
    // lets its answer arrive, and it must not fill the gallery that the new filter left empty.
    faults().delay(kGallery, 5s);
    vm->refreshScreenshots();
    wait(vm->setScreenshotDevicePlatform(u" Other "_s));
    advance(1min);
    EXPECT_TRUE(vm->screenshots.isEmpty());
    EXPECT_FALSE(vm->screenshotsError || vm->isLoadingScreenshots);
}

TEST_F(DashboardActions, HidingAScreenshotEndsOnWhatTheBackendHolds) {
    wait(vm->applyFilters({}, member(0).userUid));
    vm->enableScreenshots();
    // With hidden ones included, a screenshot stays in the list after it is hidden, so its flag
    // can be read there.
    wait(vm->toggleIncludeHidden(true));
    const TempiScreenshot first = vm->screenshots.front();

    // An empty answer means that no row was changed, so the flag must not stay set on the screen.
    faults().answer("screenshots", JsonArray());
    wait(vm->toggleScreenshotHidden(first));
    EXPECT_FALSE(vm->screenshots.front().isHidden);

    // This refresh set out before the screenshot was hidden and answers after it; the hidden state
    // has to outlast that answer.
    faults().delay(kGallery, 5s);
    vm->refreshScreenshots();
    advance(1s);
    wait(vm->toggleScreenshotHidden(first));
    advance(1min);
    EXPECT_TRUE(vm->screenshots.front().isHidden);
}

TEST_F(DashboardActions, PresenceStopsLoadingWhenItsScopeChangesWithoutANewRequest) {
    faults().delay("rpc_online_members_15r", 5s);
    const auto presence = vm->refreshOnlineUsers();
    advance(1s);
    // The new day sends no presence request of its own, so the overtaken one is the only one left
    // to end the loading state.
    vm->selectHistoryDay(kYesterday);
    wait(presence);
    EXPECT_FALSE(vm->isLoadingOnlineUsers);
}

TEST(Presence, IsUnknownRatherThanNobodyWhileTheMembersCannotBeRead) {
    constexpr auto kDirectory = "rpc_workspace_member_directory_r30a";
    const TestDashboard dashboard({.load = false});
    const auto& vm = dashboard.vm;
    dashboard.faults().fail(kDirectory, "XX000").always();
    wait(vm->loadInitial());
    // Not loaded is different from loaded and empty: without the directory, no presence request is
    // sent and nobody is reported as absent.
    EXPECT_FALSE(vm->onlineUsersLoaded || vm->isLoadingOnlineUsers);
    EXPECT_EQ(dashboard.count("rpc_online_members_15r"), 0);

    dashboard.faults().clear();
    wait(vm->refreshAll());
    EXPECT_TRUE(vm->onlineUsersLoaded);
    EXPECT_FALSE(vm->onlineUsers.isEmpty());
}

TEST_F(DashboardActions, TheZoneIsSeededFromTheSettingsOnceAndThenOnlyChosen) {
    auto& preferences = processWide<Preferences>();
    const QString key = u"tempi.timezone." + *vm->actorUid();
    // Removes the stored choice, because the settings only supply a zone while there is none.
    wait(preferences.remove(key));
    wait(vm->refreshSettings());
    EXPECT_EQ(preferences.getString(key), kCompanyZone);

    wait(vm->setTimezonePreference(u"Pacific/Auckland"_s));
    EXPECT_EQ(preferences.getString(key), u"Pacific/Auckland"_s);
    // In Auckland the date is already one ahead of the company's, so the range for today moves on
    // by a day.
    EXPECT_EQ(vm->activeRange().start, kYesterday.addDays(2));
    EXPECT_FALSE(isBusy());
}

TEST(ProductiveSession, OpensByItselfOnceAndNeverAfterItWasClosed) {
    const TestDashboard dashboard({.load = false});
    const auto& vm = dashboard.vm;
    // The backend keeps saying that a session may be started, so only the view model's own memory
    // prevents a second start, even after the user has closed the first.
    dashboard.faults()
        .answer("rpc_productivity_session_status",
                JsonArray{JsonObject{{"active_session", false}, {"can_activate", true}}})
        .always();
    wait(vm->loadInitial());
    EXPECT_EQ(dashboard.count(kActivation), 1);
    wait(vm->deactivateProductiveSession());
    wait(vm->refreshSessionStatus());
    EXPECT_EQ(dashboard.count(kActivation), 1);
}

TEST(ProductiveSession, AFailedStartOrStopKeepsTheStatusTheBackendHolds) {
    const TestDashboard dashboard({.load = false});
    const auto& vm = dashboard.vm;
    dashboard.faults()
        .answer("rpc_productivity_session_status",
                JsonArray{JsonObject{{"active_session", true}, {"activations_today", 2}}})
        .always();
    wait(vm->loadInitial());
    ASSERT_TRUE(vm->productivitySessionStatus);

    // A refusal, a lost connection and a failed start follow one another. After none of them may
    // the status be guessed: it stays active with two activations, as the backend reports.
    dashboard.faults().fail("rpc_deactivate_productivity_session", "XX000");
    wait(vm->deactivateProductiveSession());
    dashboard.faults().drop("rpc_deactivate_productivity_session");
    wait(vm->deactivateProductiveSession());
    dashboard.faults().fail(kActivation, "XX000");
    wait(vm->activateProductiveSession());
    ASSERT_TRUE(vm->productivitySessionStatus);
    EXPECT_TRUE(vm->productivitySessionStatus->activeSession);
    EXPECT_EQ(vm->productivitySessionStatus->activationsToday, 2);
}

TEST_F(DashboardActions, ASavedMemberShowsInTheDirectoryAndARefusedOneChangesNothing) {
    // A copy, so that changing its zone does not alter the directory that it is compared with.
    auto profile = *tempiFindMember(vm->memberDirectory(), member(1).userUid);
    profile.timezone = u"Europe/Paris"_s;
    // Looks the member up again on each call, since a save changes what the directory holds.
    const auto listedZone = [&] { return tempiFindMember(vm->memberDirectory(), profile.userUid)->timezone; };

    faults().fail("rpc_upsert_member_profile", "XX000");
    EXPECT_FALSE(wait(vm->saveMemberProfile(profile)));
    EXPECT_NE(listedZone(), profile.timezone);
    EXPECT_TRUE(wait(vm->saveMemberProfile(profile)));
    EXPECT_EQ(listedZone(), profile.timezone);
}

TEST_F(DashboardActions, TheExportRowsAreNeverThoseOfAnEarlierChoice) {
    for (const int index : {0, 1}) {
        const auto chosen = vm->applyFilters({}, member(index).userUid);
        // Checked before the load is awaited: the old rows must go at once, or an export made
        // meanwhile would hold the wrong member.
        EXPECT_TRUE(vm->deskTimeExportRows.isEmpty());
        wait(chosen);
        advance(1s);
        ASSERT_FALSE(vm->deskTimeExportRows.isEmpty());
        for (const auto& row : vm->deskTimeExportRows) EXPECT_EQ(row.name, member(index).displayName());
    }
    vm->setPreset(TempiDatePreset::yesterday);
    EXPECT_TRUE(vm->deskTimeExportRows.isEmpty());
}

TEST(GalleryOfATeam, FillsOnceTheTeamsMembersAreKnown) {
    const TestDashboard dashboard({.load = false});
    // Both are set directly before the first load, so the gallery is wanted before anyone knows
    // who belongs to the team.
    dashboard.vm->groupFilter = dashboard.member(0).teamId;
    dashboard.vm->screenshotsEnabled = true;
    wait(dashboard.vm->loadInitial());
    EXPECT_FALSE(dashboard.vm->screenshots.isEmpty());

    // Forgets the members while the team filter and the gallery stay on, which brings back the
    // same situation on a dashboard already in use.
    dashboard.vm->vmClearWorkspaceScopedState();
    wait(dashboard.vm->refreshAll());
    EXPECT_FALSE(dashboard.vm->screenshots.isEmpty());
}

TEST_F(DashboardActions, ASaveAnsweredAfterAWorkspaceSwitchLeavesTheNewOneAlone) {
    const auto profile = *tempiFindMember(vm->memberDirectory(), member(1).userUid);
    faults().delay("rpc_upsert_member_profile", 5s);
    const auto saved = vm->saveMemberProfile(profile);
    wait(vm->setSelectedWorkspaceId(company().workspaces.back().id));
    // Makes sure that the switch is complete while the save is still out; otherwise the test would
    // prove nothing.
    ASSERT_FALSE(saved.isDone());

    // The save itself succeeded and says so, but its profile must not enter the directory of the
    // workspace shown now.
    EXPECT_TRUE(wait(saved));
    EXPECT_FALSE(tempiFindMember(vm->memberDirectory(), profile.userUid));
    EXPECT_FALSE(vm->selectedMemberProfile);
    EXPECT_FALSE(isBusy());
}

TEST_F(DashboardActions, AZoneThatCannotBeKeptIsStillLoaded) {
    fakePlatform().preferences.failing = true;
    // The caller learns that the preference was not stored, yet the dashboard has loaded and is
    // idle.
    failureOf(vm->setTimezonePreference(u"Europe/Paris"_s));
    EXPECT_TRUE(vm->hasDashboardData);
    EXPECT_FALSE(isBusy());
}

TEST_F(DashboardActions, ReportFactsAreDroppedOnceTheExportsAreLeft) {
    wait(vm->applyFilters({}, member(0).userUid));
    wait(vm->vmRefreshReportFacts());
    EXPECT_FALSE(vm->deskTimeExportRows.isEmpty());

    const auto late = vm->vmRefreshReportFacts();
    // The facts are no longer wanted while they are on their way; when they arrive they must not
    // fill the rows again.
    vm->setVmNeedsReportFacts(false);
    wait(late);
    EXPECT_TRUE(vm->deskTimeExportRows.isEmpty());
}

} // namespace
} // namespace tempi
