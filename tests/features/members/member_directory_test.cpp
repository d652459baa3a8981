/*
 * Tests the member directory page, its team dialog and its toolbar. The directory cases change or
 * read the test backend's company directly, act through the window, then compare the text shown,
 * the stored member and the parameters or number of requests. Their fixture has the page on show
 * from the start, so a test waits for a member's name before tapping a row by index. The dialog
 * and toolbar cases build their view alone from given values and need no backend.
 */
#include "access/supabase_ready.h"
#include "access/tempi_access_scope.h"
#include "domain/people/tempi_privacy.h"
#include "features/members/tempi_member_directory_panel.h"
#include "features/members/tempi_member_team_dialog.h"
#include "support/backend/test_backend.h"
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

struct MemberDirectory : testing::Test {
    // Only the panel receives the given workspace; the access scope keeps the backend's own. A
    // test can therefore pass a blank workspace while the owner's rights stay in place.
    View page(OptionalText workspaceId) const {
        return Provide{ownerAccessScope(backend.workspaceId()),
                       TempiWorkspaceMemberDirectoryPanel{std::move(workspaceId)}};
    }

    // Gives the backend's own record and not a copy: writing to it changes what the next read
    // returns, and reading it shows whether a call was applied. The tests use the same index for
    // the row on the page.
    sandbox::Member& member(int index) const { return backend.company().members[index]; }

    /// Opens the creation of a team from the third member's teams and types its name.
    void nameATeamFromTheThirdMember(const QString& name) {
        // A failed ASSERT leaves only this helper, not the test that called it. Callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE so that they stop as well.
        ASSERT_TRUE(window.waitFor(member(2).displayName()));
        window.tap(u"tempi-member-teams", 2);
        ASSERT_TRUE(window.waitFor(u"Équipes du membre"));
        window.tap(u"Créer une équipe");
        ASSERT_TRUE(window.waitFor(u"team-application-tempi"));
        window.fill(u"tempi-team-name-field", name);
    }

    TestBackend backend{Account::owner, {.company = {.members = 8}}};
    const bool ready = (SupabaseReady::markReady(backend.client()), true);
    ViewDriver window{page(backend.workspaceId())};
};

TEST_F(MemberDirectory, CountsFollowTheTeamFilterAndTheSearchNarrows) {
    // The change is made behind the page's back, so the window keeps its old list until
    // "Actualiser" reads it again.
    member(4).active = false;
    window.tap(u"Actualiser");
    ASSERT_TRUE(window.waitFor(u"Tous (8)"));
    EXPECT_TRUE(window.shows(u"7 actif(s)"));
    EXPECT_TRUE(window.shows(u"1 inactif(s)"));

    window.tap(u"tempi-member-status-inactive");
    EXPECT_EQ(window.count(u"tempi-member-active"), 1);
    window.tap(u"tempi-member-status-all");

    window.tap(u"Rechercher un membre");
    // Typing the name in capitals checks that the search ignores case.
    window.type(member(2).lastName.toUpper());
    EXPECT_TRUE(window.shows(member(2).displayName()));
    EXPECT_FALSE(window.shows(member(3).displayName()));
    // The search narrows the rows but not the counts, which still cover the 8 members.
    EXPECT_TRUE(window.shows(u"Tous (8)"));
    window.tap(u"Fermer la recherche");
    EXPECT_TRUE(window.shows(member(3).displayName()));
}

TEST_F(MemberDirectory, AMemberIsSwitchedOffAndBackAndARefusalIsExplained) {
    ASSERT_TRUE(window.waitFor(member(3).displayName()));
    window.tap(u"tempi-member-active", 3);
    ASSERT_TRUE(window.waitFor(u"1 inactif(s)"));
    EXPECT_FALSE(member(3).active);
    // The request carries the state that the page believed in, here active, so the backend can
    // refuse when somebody else has changed the member meanwhile.
    EXPECT_TRUE(backend.lastParameters("rpc_set_member_active_v1")["p_expected_active"].isTrue());

    // The error's name selects the message about a change made elsewhere. The member stays
    // inactive, and the same tap works afterwards because the fault was for one call.
    backend.faults().fail("rpc_set_member_active_v1", "40001", "member_state_changed");
    window.tap(u"tempi-member-active", 3);
    EXPECT_TRUE(window.waitFor(u"Ce membre a été modifié ailleurs. Actualisez la liste avant de recommencer."));
    EXPECT_FALSE(member(3).active);
    window.tap(u"tempi-member-active", 3);
    ASSERT_TRUE(window.waitFor(u"0 inactif(s)"));
    EXPECT_TRUE(member(3).active);
}

// A service that could not take a change says so; a change whose answer was lost has the list read again, which
// shows what became of it.
TEST_F(MemberDirectory, AFailedSwitchNamesItsCauseAndALostAnswerIsReadAgain) {
    constexpr auto kSwitch = "rpc_set_member_active_v1";
    ASSERT_TRUE(window.waitFor(member(3).displayName()));
    // This failure comes before anything is applied, so the member is still active and the message
    // can say plainly that the change was not taken.
    backend.faults().fail(kSwitch, "XX000", "injected failure", 500);
    window.tap(u"tempi-member-active", 3);
    EXPECT_TRUE(window.waitFor(u"Service indisponible : la désactivation du membre n’a pas été prise en compte. "
                               u"Réessayez dans un instant."));
    EXPECT_TRUE(member(3).active);

    // Counted just before the tap, so that the reads made earlier by the page do not matter: the
    // lost answer must cause exactly one more.
    const auto reads = backend.count("rpc_member_management_directory_v1");
    backend.faults().loseAnswer(kSwitch);
    window.tap(u"tempi-member-active", 3);
    EXPECT_TRUE(window.waitFor(u"La désactivation du membre n’est pas confirmée : la réponse du serveur s’est perdue. "
                               u"La page a été relue : vérifiez ce qu’elle montre avant de réessayer."));
    EXPECT_EQ(backend.count("rpc_member_management_directory_v1"), reads + 1);
    EXPECT_TRUE(window.shows(u"1 inactif(s)"));
    EXPECT_FALSE(member(3).active);
    // One failed call and one whose answer was lost: the switch was not sent a third time by
    // itself.
    EXPECT_EQ(backend.count(kSwitch), 2);
}

TEST_F(MemberDirectory, TeamsAreAssignedAndOneIsCreatedInline) {
    ASSERT_NO_FATAL_FAILURE(nameATeamFromTheThirdMember(u"Montage vidéo"_s));
    window.tap(u"Créer");
    // The third member already had one team, and the new one is ticked as soon as it is created,
    // hence 2.
    ASSERT_TRUE(window.waitFor(u"2 sélectionnée(s)"));
    window.tap(u"Enregistrer");
    ASSERT_TRUE(window.waitFor(u"Montage vidéo"));
    const Json sent = backend.lastParameters("rpc_set_member_teams_v1");
    EXPECT_EQ(sent["p_team_ids"].texts().size(), 2);
    // The set that the dialog started from goes along with the new one, so the request holds 2
    // chosen teams and 1 expected team.
    EXPECT_EQ(sent["p_expected_team_ids"].texts().size(), 1);
}

// A creation whose answer was lost, and which no read could check, may have made the team: once its dialog is left,
// the directory is read again rather than kept as it was.
TEST_F(MemberDirectory, ATeamCreationLeftUnconfirmedHasTheDirectoryReadAgain) {
    constexpr auto kDirectory = "rpc_member_management_directory_v1";
    ASSERT_NO_FATAL_FAILURE(nameATeamFromTheThirdMember(u"Montage vidéo"_s));
    backend.faults().loseAnswer("rpc_save_workspace_team_applications_v2");
    // Losing the creation's answer is not enough, since reading the teams could still settle it.
    // Failing that read as well leaves the dialog with no way to tell.
    backend.faults().fail("rpc_team_management_list_v1", "57014").nth(2);
    window.tap(u"Créer");
    advance(5s);
    ASSERT_TRUE(window.showsPart(u"La création de l’équipe n’est pas confirmée"));
    // Taken while the creation dialog is still open, so the extra read found below can only come
    // from leaving it.
    const auto reads = backend.count(kDirectory);
    window.press(Qt::Key_Escape);
    advance(2s);
    EXPECT_FALSE(window.shows(u"tempi-team-dialog"));
    EXPECT_EQ(backend.count(kDirectory), reads + 1);
    // Escape closed only the creation dialog. The third member's teams are still open beneath it
    // and must be closed before another row can be tapped.
    window.tap(u"Annuler");
    // Another member is opened on purpose: the team showing up there comes from the directory read
    // again, not from what the first dialog remembered.
    window.tap(u"tempi-member-teams", 3);
    ASSERT_TRUE(window.waitFor(u"Équipes du membre"));
    EXPECT_TRUE(window.shows(u"Montage vidéo"));
}

TEST_F(MemberDirectory, TheOwnersTeamStaysLocked) {
    // The second member is the owner.
    ASSERT_TRUE(window.waitFor(member(1).displayName()));
    window.tap(u"tempi-member-teams", 1);
    ASSERT_TRUE(window.waitFor(u"Propriétaires"));
    // Unticking everything leaves the owner's locked team in place, so the count stops at 1 and
    // the request still sends that team.
    window.tap(u"Tout décocher");
    EXPECT_TRUE(window.shows(u"1 sélectionnée(s)"));
    window.tap(u"Enregistrer");
    ASSERT_TRUE(window.waitFor(u"tempi-members"));
    EXPECT_EQ(backend.lastParameters("rpc_set_member_teams_v1")["p_team_ids"].texts().size(), 1);
}

TEST_F(MemberDirectory, WithoutAWorkspaceNothingIsRead) {
    // The fixture's page has already read the directory; forgetting those requests makes the 0
    // below speak for the new page alone.
    backend.sandbox().forgetRequests();
    // Two spaces are not an identifier: a blank workspace must be handled as none at all.
    window.show(page(u"  "_s));
    EXPECT_TRUE(window.shows(u"Sélectionnez un espace pour ses membres."));
    EXPECT_EQ(backend.count("rpc_member_management_directory_v1"), 0);
}

TEST_F(MemberDirectory, AFailedLoadKeepsWhatWasShown) {
    ASSERT_TRUE(window.waitFor(member(1).displayName()));
    // Set once the first load has succeeded, so there is a list that the failed refresh could
    // wrongly clear.
    backend.faults().fail("rpc_member_management_directory_v1", "57014", "timeout");
    window.tap(u"Actualiser");
    EXPECT_TRUE(window.waitFor(u"Impossible de charger les membres."));
    EXPECT_TRUE(window.shows(member(1).displayName()));
}

TEST(MemberTeamDialog, DropsInactiveTeamsAndSortsTheChoice) {
    const QList<TempiWorkspaceTeam> teams{{.id = u"b"_s, .name = u"B"_s},
                                          {.id = u"a"_s, .name = u"A"_s},
                                          {.id = u"off"_s, .name = u"Off"_s, .isActive = false},
                                          {.id = u"own"_s, .name = u"Own"_s, .systemKey = u"owners"_s}};
    // "off" is dropped as inactive and "gone" as unknown, "b" is kept, and the current team "a" is
    // added after it, which gives b, a.
    EXPECT_EQ(tempiMemberTeamInitialSelection(teams, {u"off"_s, u"gone"_s, u"b"_s}, u"a"_s),
              (QStringList{u"b"_s, u"a"_s}));
    // Of the four teams, the inactive one and the owners' one are left out, which leaves 2. The
    // owners' team is offered only when it is already held, as in the next check, which gives 3.
    EXPECT_EQ(tempiMemberTeamChoices(teams, {}).size(), 2);
    EXPECT_EQ(tempiMemberTeamChoices(teams, {u"own"_s}).size(), 3);

    // Empty until the dialog calls back, so a save that never happened differs from a save of no
    // team. Declared before the window because the callback writes to it by reference.
    std::optional<QStringList> saved;
    ViewDriver window(TempiWorkspaceMemberTeamDialog{
        .initialTeamIds = {u"own"_s}, .teams = teams, .onDone = [&](QStringList ids) { saved = ids; }});
    // Tapped as b then a, yet saved as a, b, own: the result follows the sorted choice and not the
    // order of the taps.
    window.tap(u"member-team-b");
    window.tap(u"member-team-a");
    window.tap(u"Enregistrer");
    EXPECT_EQ(saved, (QStringList{u"a"_s, u"b"_s, u"own"_s}));
    // The callback does not close the dialog here, so the same window can save a second time; the
    // locked team is what remains.
    window.tap(u"Tout décocher");
    window.tap(u"Enregistrer");
    EXPECT_EQ(saved, QStringList{u"own"_s});
}

TEST(MemberTeamDialog, ASingleChoiceKeepsOneTeam) {
    const QList<TempiWorkspaceTeam> teams{{.id = u"b"_s, .name = u"B"_s}, {.id = u"a"_s, .name = u"A"_s}};
    std::optional<QStringList> saved;
    ViewDriver window(TempiWorkspaceMemberTeamDialog{
        .currentTeamId = u"b"_s, .teams = teams, .singleChoice = true, .onDone = [&](QStringList ids) {
            saved = ids;
        }});
    EXPECT_FALSE(window.shows(u"Tout sélectionner"));
    // Tapping "a" replaces "b" instead of joining it, so one identifier is saved.
    window.tap(u"member-team-a");
    window.tap(u"Enregistrer");
    EXPECT_EQ(saved, QStringList{u"a"_s});
}

TEST(MemberDirectoryToolbar, KeepsOneLineFromItsWidestWidthsAndWrapsBelow) {
    // Builds a fresh toolbar at the given width with its search open, which takes up more room,
    // and compares the vertical centres of two of its buttons. Equal centres mean one line; any
    // difference is reported as 2. It also checks that the refresh button does not run past the
    // right edge.
    const auto lines = [](int width) {
        ViewDriver window(
            TempiMemberDirectoryToolbar{
                .activeCount = 128, .inactiveCount = 12, .onQueryChanged = [](QString) {}, .onRefresh = [] {}},
            {width, 300});
        window.tap(u"Rechercher un membre");
        const QRect search = window.bounds(u"tempi-member-search-toggle");
        const QRect refresh = window.bounds(u"tempi-members-refresh");
        EXPECT_LE(refresh.right(), width) << width;
        return refresh.center().y() == search.center().y() ? 1 : 2;
    };
    EXPECT_EQ(lines(1300), 1);
    EXPECT_EQ(lines(880), 1);
    EXPECT_EQ(lines(600), 2);
}

TEST_F(MemberDirectory, Picture) {
    ASSERT_TRUE(window.waitFor(member(1).displayName()));
    takePictures(window, u"members-list"_s);
    window.tap(u"Mosaïque");
    takePictures(window, u"members-mosaic"_s);
    window.tap(u"tempi-member-teams", 1);
    ASSERT_TRUE(window.waitFor(u"Équipes du membre"));
    takePictures(window, u"member-teams-dialog"_s);
}

} // namespace
} // namespace tempi
