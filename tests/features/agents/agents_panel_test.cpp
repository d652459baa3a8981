/*
 * Runs the agents panel against the test dashboard's backend and checks which answers may replace
 * the cards, what each right offers, and how dialogs, menus and the clipboard are reached from a
 * card. panel() hands the fixture's cache and counter to every panel it builds, and a ViewDriver
 * shows the result. Roster answers are set through faults() or overwrite() ahead of the read they
 * are meant for, so the order of set-up, waiting and tapping matters throughout.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "domain/people/tempi_privacy.h"
#include "features/agents/tempi_agents_panel.h"
#include "support/dashboard/test_dashboard.h"
#include "support/platform/fake_platform.h"
#include "support/ui/pictures.h"

namespace tempi {
namespace {

constexpr const char* kProfiles = "rpc_get_agent_profiles";
constexpr const char* kSaveProfile = "rpc_upsert_agent_profile";

struct AgentsPanel : testing::Test, TestDashboard {
    View panel(bool canManage = true) const {
        return TempiAgentsPanel{
            {.service = vm->service,
             .pageDataCache = cache,
             .cacheKey = {.actorUid = client()->userId().value_or(QString()), .workspaceId = workspaceId()},
             .workspaceId = workspaceId(),
             .onMutated = [counted = counted] { ++*counted; },
             .canManage = canManage}};
    }

    // Cards are keyed by the profile's id, which is not the user id that requests elsewhere go by.
    QString card(int index) const { return u"tempi-agent-card-"_s + member(index).agentProfileId; }

    /// Tabs to the card, then steps through its parts until the one that says `part`.
    static bool reach(ViewDriver& window, const QString& card, const QString& part) {
        // Both loops are bounded, so a card or part that cannot be reached returns false instead
        // of hanging the test.
        for (int tab = 0; tab < 40 && !window.hasFocus(card); ++tab) window.press(Qt::Key_Tab);
        for (int step = 0; step < 20; ++step) {
            // Checked before the first step, so that the card itself can be the target: it answers
            // to the member's display name. There may be no focused widget at all, hence the null
            // check.
            if (QApplication::focusWidget() && QApplication::focusWidget()->accessibleName() == part) return true;
            window.press(Qt::Key_Right);
        }
        return false;
    }

    // Shared by the panels that one test shows in turn.
    const std::shared_ptr<TempiPageDataCache> cache = std::make_shared<TempiPageDataCache>();
    // Shared with the callback, which keeps its own pointer: it can count from the const panel(),
    // and the number stays valid as long as any view holds the callback.
    std::shared_ptr<int> counted = std::make_shared<int>(0);
};

TEST_F(AgentsPanel, KeepsTheRosterAgainstAnEmptyBackgroundReadButNotAgainstAnExplicitOne) {
    ViewDriver window(panel());
    ASSERT_TRUE(window.waitFor(card(0)));
    // The roster is not read again in the first twenty seconds; the thirty that follow must bring
    // at least one background read.
    const int reads = count(kProfiles);
    advance(20s);
    EXPECT_EQ(count(kProfiles), reads);

    const JsonObject empty{{"workspace_id", workspaceId()}, {"can_edit", true}, {"agents", JsonArray()}};
    // Two empty answers, so that a second background read within the thirty seconds cannot restore
    // the cards by itself and hide that they were dropped.
    faults().answer(kProfiles, empty).times(2);
    advance(30s);
    EXPECT_GT(count(kProfiles), reads);
    EXPECT_TRUE(window.shows(card(0)));

    faults().answer(kProfiles, empty);
    // F5 goes to where the keyboard focus is, so a tap inside the panel comes first. This read was
    // asked for, and its empty roster is believed.
    window.tap(u"tempi-agent-search-toggle");
    window.press(Qt::Key_F5);
    EXPECT_TRUE(window.waitFor(u"Aucun agent Tempiro actif pour cet espace."));
}

TEST_F(AgentsPanel, KeepsTheRosterAndItsEditsAgainstAnAnswerThatIsNoRoster) {
    ViewDriver window(panel());
    ASSERT_TRUE(window.waitFor(card(0)));
    const int reads = count(kProfiles);
    // An array with a text and a number is no roster. It counts as a failed read and not as an
    // empty one, so even the requested refresh leaves the cards, and the edit right read with
    // them, in place.
    faults().answer(kProfiles, JsonArray{"unexpected", 7});
    window.tap(u"tempi-agent-search-toggle");
    window.press(Qt::Key_F5);
    advance(1s);
    EXPECT_GT(count(kProfiles), reads);
    EXPECT_TRUE(window.shows(card(0)));
    EXPECT_TRUE(window.shows(u"tempi-agent-edit-"_s + member(0).agentProfileId));
    EXPECT_FALSE(window.shows(u"Aucun agent Tempiro actif pour cet espace."));
    EXPECT_TRUE(logged(u"fetchAgentProfiles error"_s));
}

TEST_F(AgentsPanel, SaysTheRosterIsUnavailableWhenTheFirstReadFailsAndFillsOnTheNextTick) {
    // Only the first read fails. With no earlier roster to keep, the panel must say that the list
    // is unavailable, which is a different text from that for a workspace without agents.
    faults().fail(kProfiles, "57014");
    ViewDriver window(panel());
    EXPECT_TRUE(window.waitFor(u"Liste des agents indisponible pour le moment."));
    EXPECT_FALSE(window.shows(u"Aucun agent Tempiro actif pour cet espace."));
    advance(5s);
    EXPECT_TRUE(window.waitFor(card(0)));
    EXPECT_FALSE(window.shows(u"Liste des agents indisponible pour le moment."));
}

TEST_F(AgentsPanel, OffersNoEditWithoutTheRightOrTheSharedIdentityWithoutAScope) {
    // Without the right to manage, the edit button, the copy button and the menu's hours entry are
    // all missing.
    ViewDriver window(panel(false));
    ASSERT_TRUE(window.waitFor(card(0)));
    EXPECT_FALSE(window.shows(u"Modifier le profil"));
    EXPECT_FALSE(window.shows(u"tempi-agent-email-copy-"_s + member(0).agentProfileId));
    window.secondaryTap(card(0));
    EXPECT_FALSE(window.shows(u"Modifier horaires et pause"));

    window.show(panel());
    ASSERT_TRUE(window.waitFor(u"Modifier le profil"));
    window.tap(u"tempi-agent-edit-"_s + member(0).agentProfileId);
    ASSERT_TRUE(window.waitFor(u"tempi-agent-profile-dialog"));
    // No access scope is published here, which grants no shared identity.
    EXPECT_FALSE(window.shows(u"tempi-agent-remove"));
    EXPECT_FALSE(window.shows(u"tempi-agent-email-replace"));
    EXPECT_TRUE(window.shows(u"Identité partagée : modification réservée au propriétaire du workspace."));
    // Only the role is changed. The first name still travels in the profile request, unchanged,
    // and the separate request for the public name must not be sent. The one save is reported once
    // through the callback.
    window.fill(u"tempi-agent-role", u"support"_s);
    window.tap(u"tempi-agent-profile-save");
    EXPECT_TRUE(window.waitFor(u"Support"));
    EXPECT_EQ(lastParameters(kSaveProfile)["p_display_first_name"], Json(member(0).firstName));
    EXPECT_EQ(count("rpc_save_agent_public_name_v1"), 0);
    EXPECT_EQ(*counted, 1);
}

TEST_F(AgentsPanel, OpensTheAgentOfTheCardThatIsClickedOrReachedByKeyboard) {
    ViewDriver window(panel());
    ASSERT_TRUE(window.waitFor(card(2)));
    // The tooltip needs the pointer to rest for a while. Comparing the whole list proves that a
    // single tooltip is up.
    window.hover(u"tempi-agent-hours-"_s + member(1).agentProfileId);
    advance(1s);
    EXPECT_EQ(window.texts(u"tempi-tooltip"), QStringList{u"Modifier horaires et pause"_s});
    window.tap(u"tempi-agent-hours-"_s + member(1).agentProfileId);
    ASSERT_TRUE(window.waitFor(u"Horaires et pause - "_s + member(1).displayName()));
    window.tap(u"Annuler");
    // Lets the dialog close before the keyboard is used, since the next steps depend on where the
    // focus lands.
    pump();

    // Tap, Return and menu key are each tried on a different member, so a dialog opened for the
    // wrong card is betrayed by its title.
    ASSERT_TRUE(reach(window, card(2), u"Modifier le profil"_s));
    window.press(Qt::Key_Return);
    EXPECT_TRUE(window.waitFor(u"Agent Tempiro - "_s + member(2).displayName()));
    window.press(Qt::Key_Escape);
    pump();

    // The menu key opens the card's menu, as a right click does.
    ASSERT_TRUE(reach(window, card(0), member(0).displayName()));
    window.press(Qt::Key_Menu);
    window.tap(u"Modifier horaires et pause");
    EXPECT_TRUE(window.waitFor(u"Horaires et pause - "_s + member(0).displayName()));
}

TEST_F(AgentsPanel, CopiesTheAddressFromTheCardAndSaysWhenItCannot) {
    ViewDriver window(panel());
    ASSERT_TRUE(window.waitFor(card(0)));
    const QString copy = u"tempi-agent-email-copy-"_s + member(0).agentProfileId;
    window.tap(copy);
    EXPECT_TRUE(window.waitFor(u"Adresse e-mail copiée"));
    EXPECT_EQ(fakePlatform().clipboard.text, member(0).email);

    // The second tap makes the platform's clipboard fail, which must be told instead of repeating
    // the success message.
    fakePlatform().clipboard.failing = true;
    window.tap(copy);
    EXPECT_TRUE(window.waitFor(u"Impossible de copier l’adresse e-mail."));
    fakePlatform().clipboard.failing = false;
}

TEST_F(AgentsPanel, SaysWhenTheAgentCannotBeReadAfresh) {
    ViewDriver window(panel());
    ASSERT_TRUE(window.waitFor(card(0)));
    // The cards were read before this, so the edit button is still there. The tap reads the
    // profile afresh, finds no right to edit and opens no dialog.
    overwrite(kProfiles, {{"can_edit", false}});
    window.tap(u"tempi-agent-edit-"_s + member(0).agentProfileId);
    EXPECT_TRUE(window.waitFor(u"Impossible de charger le nom actuel. Réessayez."));
    EXPECT_FALSE(window.shows(u"tempi-agent-profile-dialog"));
}

TEST_F(AgentsPanel, MasksNamesAndWhatIsTypedInTheSearchPicture) {
    tempiSetPrivacyMaskingEnabled(true);
    ViewDriver window(panel());
    ASSERT_TRUE(window.waitFor(card(0)));
    EXPECT_FALSE(window.shows(member(0).displayName()));
    EXPECT_TRUE(window.shows(u"Membre"));
    window.tap(u"tempi-agent-search-toggle");
    // The search field must not show the typed name either, as the picture taken next would
    // contain it.
    window.type(member(0).lastName);
    EXPECT_FALSE(window.shows(member(0).lastName));
    takePictures(window, u"agents-masked"_s);
    tempiSetPrivacyMaskingEnabled(false);
}

} // namespace
} // namespace tempi
