/*
 * Drives the teams panel and its dialog against a test backend, then checks both the screen and
 * what the backend holds or was sent. Creation and editing share one save call that carries an
 * expected revision, while archiving and reactivating use another. Much of the file is about lost
 * answers, where the write has been applied but the client does not know it: the list must be read
 * again and nothing sent twice. The view tests build single widgets from plain values and need no
 * backend.
 */
#include "access/supabase_ready.h"
#include "access/tempi_access_scope.h"
#include "core/process_wide.h"
#include "domain/people/tempi_privacy.h"
#include "features/teams/tempi_team_views.h"
#include "features/teams/tempi_workspace_team_dialog.h"
#include "features/teams/tempi_workspace_teams_panel.h"
#include "platform/deployment.h"
#include "support/backend/test_backend.h"
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

// Equal tops mean the first two cards share a row, as in the mosaic; in the list the second one
// lies lower. At least two cards must be on screen.
bool sideBySide(const WindowDriver& window) {
    return window.bounds(u"tempi-team-card", 0).top() == window.bounds(u"tempi-team-card", 1).top();
}

struct TeamsPage : testing::Test {
    View page(OptionalText workspaceId) const {
        // The access scope remains that of the owner's main workspace even when the panel is given
        // another workspace or none.
        return Provide{ownerAccessScope(backend.workspaceId()), TempiWorkspaceTeamsPanel{std::move(workspaceId)}};
    }

    // Looks the team up in the backend's own data, so the checks see what was really stored and
    // not what the page shows. An unknown name throws, which fails the test with a reason.
    sandbox::Team& team(const QString& name) const {
        for (auto& team : backend.company().teams)
            if (team.name == name) return team;
        throw std::logic_error("no such team");
    }

    TestBackend backend{Account::owner};
    // A member only so that the call runs between the other two initializers: the client has to
    // exist already, and the window built next expects it to be ready.
    const bool ready = (SupabaseReady::markReady(backend.client()), true);
    ViewDriver window{page(backend.workspaceId())};
};

TEST_F(TeamsPage, ATeamIsCreatedEditedArchivedAndReactivated) {
    ASSERT_TRUE(window.waitFor(u"Service client"));
    EXPECT_TRUE(window.shows(u"Propriétaires"));

    window.tap(u"Créer une équipe");
    ASSERT_TRUE(window.waitFor(u"team-application-tempi"));
    // The surrounding spaces are deliberate: the name is later found without them on the page, in
    // the backend and in the archiving call.
    window.fill(u"tempi-team-name-field", u"  Montage vidéo  "_s);
    window.tap(u"team-application-lernix");
    window.tap(u"Créer");
    ASSERT_TRUE(window.waitFor(u"Montage vidéo"));
    const Json sent = backend.lastParameters("rpc_save_workspace_team_applications_v2");
    // Only lernix was tapped, so tempi comes preselected in a new team. Revision 0 marks a
    // creation, and the edit below sends 1, the revision the first save produced.
    EXPECT_EQ(sent["p_allowed_products"].texts(), (QStringList{u"lernix"_s, u"tempi"_s}));
    EXPECT_EQ(sent["p_expected_revision"].integer(), 0);

    // The new team is the last card, so the last button is its own.
    window.tap(u"Modifier l'équipe", window.count(u"Modifier l'équipe") - 1);
    ASSERT_TRUE(window.waitFor(u"team-application-tempi"));
    window.tap(u"Icône et couleur");
    window.tap(u"team-icon-video");
    window.tap(u"team-color-#388E3C");
    // Here the tap removes tempi, which leaves lernix as the single allowed application.
    window.tap(u"team-application-tempi");
    window.tap(u"Enregistrer");
    ASSERT_TRUE(window.waitFor(u"Applications autorisées (1)"));
    EXPECT_EQ(team(u"Montage vidéo"_s).iconKey, u"video"_s);
    EXPECT_EQ(team(u"Montage vidéo"_s).colorHex, u"#388E3C"_s);
    EXPECT_EQ(backend.lastParameters("rpc_save_workspace_team_applications_v2")["p_expected_revision"].integer(), 1);

    const int last = window.count(u"Archiver") - 1;
    window.tap(u"Archiver", last);
    ASSERT_TRUE(window.waitFor(u"0 membre(s) • Archivée"));
    EXPECT_FALSE(team(u"Montage vidéo"_s).active);
    // Archiving goes through the general update call, which sends the name along with the new
    // state.
    EXPECT_EQ(backend.lastParameters("rpc_update_workspace_team_r30a")["p_name"].text(), u"Montage vidéo"_s);
    window.tap(u"Réactiver");
    EXPECT_TRUE(window.waitFor(u"0 membre(s) • Active"));
}

TEST_F(TeamsPage, TheOwnersTeamKeepsItsNameApplicationsAndState) {
    ASSERT_TRUE(window.waitFor(u"Propriétaires"));
    // Each card has one text with its member count, so the position in the filtered list is also
    // the card's index for the buttons below. The owners' team is recognised by its single member,
    // and -1 would mean that it was not found.
    const int owners = window.texts(u"tempi-teams").filter(u"membre(s)"_s).indexOf(u"1 membre(s) • Active"_s);
    ASSERT_GE(owners, 0);
    window.tap(u"tempi-team-archive", owners);
    // The archive button of the owners' team must send nothing at all.
    EXPECT_EQ(backend.count("rpc_update_workspace_team_r30a"), 0);
    window.tap(u"tempi-team-edit", owners);
    ASSERT_TRUE(window.waitFor(u"team-application-tempi"));
    EXPECT_TRUE(window.shows(u"Applications autorisées (5)"));
    // Neither the single box nor the box for all may change the choice, so the save still carries
    // all five applications.
    window.tap(u"team-application-tempi");
    window.tap(u"team-applications-select-all");
    window.tap(u"Enregistrer");
    ASSERT_TRUE(window.waitFor(u"Applications autorisées (5)"));
    EXPECT_EQ(backend.lastParameters("rpc_save_workspace_team_applications_v2")["p_allowed_products"].texts().size(),
              5);
}

TEST_F(TeamsPage, FailuresAreToldAndTheLayoutIsRememberedPerWorkspace) {
    ASSERT_TRUE(window.waitFor(u"Service client"));
    window.tap(u"Mosaïque");
    EXPECT_TRUE(sideBySide(window));
    backend.faults().fail("rpc_update_workspace_team_r30a", "P0001", "boom");
    window.tap(u"Archiver", 1);
    EXPECT_TRUE(window.waitFor(u"Refusé : l’archivage de l’équipe, le serveur ne l’accepte pas."));

    // The second workspace still opens as a list, and coming back restores the mosaic, so the
    // layout is stored per workspace and outlives the panel's switch.
    window.show(page(backend.company().workspaces[1].id));
    ASSERT_TRUE(window.waitFor(u"Agence"));
    EXPECT_FALSE(sideBySide(window));
    window.show(page(backend.workspaceId()));
    EXPECT_TRUE(window.waitFor(u"Service client"));
    EXPECT_TRUE(sideBySide(window));

    // A failed refresh adds its message but keeps the teams already loaded on screen.
    backend.faults().fail("rpc_team_management_list_v1", "57014", "timeout");
    window.tap(u"Actualiser");
    EXPECT_TRUE(window.waitFor(u"Impossible de charger les équipes."));
    EXPECT_TRUE(window.shows(u"Service client"));

    window.show(page(std::nullopt));
    EXPECT_TRUE(window.shows(u"Sélectionnez un espace pour gérer ses équipes."));
}

// A fault armed on this name strikes the next save, whether it comes from a creation or an edit.
constexpr auto kSave = "rpc_save_workspace_team_applications_v2";

TEST_F(TeamsPage, ACreationStaysOpenUntilItIsAppliedAndALostAnswerIsCheckedNotSentAgain) {
    // Counts by name on the backend, where a second send would show up as a duplicate team.
    const auto named = [this](const QString& name) {
        return std::ranges::count(backend.company().teams, name, &sandbox::Team::name);
    };
    // Returns nothing, as gtest's `ASSERT_` macros require. A failed assertion in it leaves only
    // this lambda and not the calling test.
    const auto create = [this](const QString& name) {
        window.tap(u"Créer une équipe");
        ASSERT_TRUE(window.waitFor(u"team-application-tempi"));
        window.fill(u"tempi-team-name-field", name);
        window.tap(u"Créer");
    };
    ASSERT_TRUE(window.waitFor(u"Service client"));

    // Applied, its answer lost: the list read again finds it, once.
    backend.faults().loseAnswer(kSave);
    create(u"Accueil"_s);
    // Leaves time for the lost answer to be noticed, the list to be read again and the dialog to
    // close.
    advance(5s);
    EXPECT_FALSE(window.shows(u"tempi-team-dialog"));
    EXPECT_TRUE(window.shows(u"Accueil"));
    EXPECT_EQ(named(u"Accueil"_s), 1);
    EXPECT_EQ(backend.count(kSave), 1);

    // Not taken: the dialog keeps what was typed and says why, and sends it again when asked.
    backend.faults().fail(kSave, "503");
    create(u"Standard"_s);
    ASSERT_TRUE(window.waitFor(u"Service indisponible : la création de l’équipe n’a pas été prise en compte."
                               u" Réessayez dans un instant."));
    EXPECT_TRUE(window.holdsTyped(u"Standard"_s));
    // The fault was used up by the first attempt, so the same form now goes through without being
    // typed again.
    window.tap(u"Créer");
    advance(5s);
    EXPECT_FALSE(window.shows(u"tempi-team-dialog"));
    EXPECT_TRUE(window.shows(u"Standard"));
    EXPECT_EQ(named(u"Standard"_s), 1);

    // Lost, and the read that checks fails too: nothing is sent until "Actualiser" finds it.
    backend.faults().loseAnswer(kSave);
    backend.faults().fail("rpc_team_management_list_v1", "57014");
    create(u"Relances"_s);
    advance(5s);
    EXPECT_TRUE(window.showsPart(u"Actualisez pour vérifier avant de réessayer"));
    EXPECT_TRUE(window.showsPart(u"La création de l’équipe n’est pas confirmée"));
    // The team already exists on the backend at this point, so a send would create a second one.
    // The button must do nothing until the check has read the list.
    window.tap(u"Créer");
    EXPECT_EQ(named(u"Relances"_s), 1);
    window.tap(u"tempi-form-write-check");
    advance(5s);
    EXPECT_FALSE(window.shows(u"tempi-team-dialog"));
    EXPECT_TRUE(window.shows(u"Relances"));
    EXPECT_EQ(named(u"Relances"_s), 1);
}

TEST_F(TeamsPage, AnEditOrAnArchivingWhoseAnswerWasLostIsReadAgain) {
    ASSERT_TRUE(window.waitFor(u"Service client"));
    // Editing neither adds nor moves a card, so this index serves for both edits.
    const int last = window.count(u"Modifier l'équipe") - 1;
    backend.faults().loseAnswer(kSave);
    window.tap(u"Modifier l'équipe", last);
    ASSERT_TRUE(window.waitFor(u"team-application-tempi"));
    window.fill(u"tempi-team-description-field", u"Le soir"_s);
    window.tap(u"Enregistrer");
    advance(5s);
    EXPECT_FALSE(window.shows(u"tempi-team-dialog"));
    EXPECT_TRUE(window.shows(u"Le soir"));
    EXPECT_EQ(backend.count(kSave), 1);

    // Refused as based on an old revision: the dialog says so and keeps the text.
    window.tap(u"Modifier l'équipe", last);
    ASSERT_TRUE(window.waitFor(u"team-application-tempi"));
    window.fill(u"tempi-team-description-field", u"Le matin"_s);
    // PostgreSQL uses 40001 for a serialization failure. The error text narrows it down to a
    // revision conflict, which has its own message asking the user to refresh.
    backend.faults().fail(kSave, "40001", "team_revision_conflict");
    window.tap(u"Enregistrer");
    EXPECT_TRUE(window.waitFor(
        u"Refusé : l’enregistrement de l’équipe, l’équipe a été modifiée entre-temps, actualisez puis vérifiez."));
    EXPECT_TRUE(window.holdsTyped(u"Le matin"_s));
    // Cancels the refused edit and gives the dialog a second to go, so that the archive button of
    // the page can be tapped.
    window.tap(u"Annuler");
    advance(1s);

    // Archiving has no dialog that could stay open, so the page itself reports the doubt. It has
    // been read again by then, shows the team as archived and must not send the call a second
    // time.
    backend.faults().loseAnswer("rpc_update_workspace_team_r30a");
    window.tap(u"Archiver", 1);
    EXPECT_TRUE(window.waitFor(u"L’archivage de l’équipe n’est pas confirmé : la réponse du serveur s’est perdue. La "
                               u"page a été relue : vérifiez ce qu’elle montre avant de réessayer."));
    EXPECT_TRUE(window.shows(u"8 membre(s) • Archivée"));
    EXPECT_EQ(backend.count("rpc_update_workspace_team_r30a"), 1);
}

TEST(TeamViews, LogosComeOnlyFromTheApplicationHost) {
    processWide<Deployment>() = Deployment(JsonObject{{"account_web_host", "app.demo.test"}});
    EXPECT_TRUE(tempiTeamApplicationLogoAllowed(u"https://app.demo.test/assets/images/tempi.svg"_s));
    // Each address breaks one condition: the scheme, the host, the folder, and a host that merely
    // begins with the expected one.
    for (const QString& address :
         {u"http://app.demo.test/assets/images/tempi.svg"_s, u"https://evil.test/assets/images/a.png"_s,
          u"https://app.demo.test/other/a.png"_s, u"https://app.demo.test.evil/assets/images/a"_s})
        EXPECT_FALSE(tempiTeamApplicationLogoAllowed(address)) << address.toStdString();
    // Without a configured host nothing can match, so even the address accepted above is refused.
    // This also leaves the shared deployment empty after the test.
    processWide<Deployment>() = Deployment();
    EXPECT_FALSE(tempiTeamApplicationLogoAllowed(u"https://app.demo.test/assets/images/tempi.svg"_s));
}

TEST(TeamViews, MaskingHidesTheNameButNotTheApplications) {
    tempiSetPrivacyMaskingEnabled(true);
    // The name gives way to a generic word, while the member count and the applications stay
    // readable.
    ViewDriver window(TempiTeamOption{{.name = u"Ventes"_s, .memberCount = 4, .applicationSummary = u"Tempiro"_s}});
    EXPECT_TRUE(window.shows(u"Équipe"));
    EXPECT_FALSE(window.shows(u"Ventes"));
    EXPECT_TRUE(window.shows(u"Tempiro"));
    EXPECT_TRUE(window.shows(u"(4)"));
}

TEST(TeamViews, AllApplicationsIsCheckedMixedOrClearAndChoosesAccordingly) {
    // The third application cannot be selected, so it must not count: choosing it alone leaves the
    // box clear, and the first two are enough for a full check.
    const QList<TempiTeamApplication> catalogue{
        {.key = u"a"_s, .name = u"A"_s}, {.key = u"b"_s, .name = u"B"_s}, {.key = u"c"_s, .selectable = false}};
    const struct {
        QStringList selected;
        bool checked;
        bool mixed;
        // What a tap on the box asks for: everything, unless all that can be selected already is,
        // as with a and b, where it clears the choice.
        bool chooses;
    } cases[]{{{}, false, false, true},
              {{u"c"_s}, false, false, true},
              {{u"a"_s}, true, true, true},
              {{u"a"_s, u"b"_s}, true, false, false}};
    for (const auto& [selected, checked, mixed, chooses] : cases) {
        QList<bool> chosen;
        ViewDriver window(TempiTeamApplicationChoices{.catalogue = catalogue,
                                                      .selected = selected,
                                                      .onChanged = [](QString, bool) {},
                                                      .onSelectAll = [&](bool all) { chosen.append(all); }});
        auto* box = window.host().findChild<QWidget*>(u"team-applications-select-all"_s);
        // Read through the accessibility interface, which is what a screen reader gets. A partial
        // choice is reported as checked and mixed at once, so both flags are needed to tell it
        // from a full one.
        const auto state = QAccessible::queryAccessibleInterface(box)->state();
        const auto label = selected.join(u',').toStdString();
        EXPECT_EQ(bool(state.checked), checked) << label;
        EXPECT_EQ(bool(state.checkStateMixed), mixed) << label;
        window.tap(u"team-applications-select-all");
        EXPECT_EQ(chosen, QList<bool>{chooses}) << label;
    }
}

TEST_F(TeamsPage, Picture) {
    ASSERT_TRUE(window.waitFor(u"Service client"));
    takePictures(window, u"teams-list"_s);
    window.tap(u"Mosaïque");
    takePictures(window, u"teams-mosaic"_s);
    window.tap(u"Créer une équipe");
    ASSERT_TRUE(window.waitFor(u"team-application-tempi"));
    takePictures(window, u"team-dialog"_s);
    window.fill(u"tempi-team-name-field", u"Accueil"_s);
    // With the save's answer lost and the checking read failing too, the dialog stays open with
    // its check button, which is the state the last picture needs.
    backend.faults().loseAnswer(kSave);
    backend.faults().fail("rpc_team_management_list_v1", "57014");
    window.tap(u"Créer");
    advance(5s);
    ASSERT_TRUE(window.shows(u"tempi-form-write-check"));
    takePictures(window, u"team-dialog-unconfirmed"_s);
}

} // namespace
} // namespace tempi
