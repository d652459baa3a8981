/*
 * Checks which settings destinations an actor gets, how the chosen one is remembered, and how the
 * navigation builds and keeps their pages. The first two tests call the plain functions: an access
 * scope gives a level, the level and two flags give the list, and a stored name gives an index
 * into that list. The others mount the navigation on a test dashboard and follow the tabs through
 * taps, new windows and stored preferences. Calls to the capture policy serve as evidence of when
 * a page was really built.
 */
#include <gtest/gtest.h>

#include "features/settings/tempi_settings_navigation.h"
#include "support/dashboard/test_dashboard.h"
#include "support/ui/pictures.h"
#include "viewmodel/tempi_settings_ui_preferences.h"

namespace tempi {
namespace {

using Level = TempiSettingsAccessLevel;
using Kind = TempiSettingsDestinationKind;
using Actor = TempiAccessActor;

QStringList labelsOf(const QList<TempiSettingsDestination>& destinations) {
    QStringList labels;
    for (const auto& destination : destinations) labels.append(destination.label);
    return labels;
}

TEST(SettingsDestinations, FollowTheActorAndItsRights) {
    struct Case {
        TempiAccessScope scope;
        Level level;
    };
    // Refusal comes before the actor, so an internal owner who is not allowed gets no level. The
    // access source matters too: the same client owner has the product level with it and the
    // workspace level without it.
    const QList<Case> cases{
        {{.allowed = false, .actor = Actor::internalOwner}, Level::none},
        {{.allowed = true, .actor = Actor::teamManager}, Level::none},
        {{.allowed = true, .actor = Actor::clientOwner, .accessSource = u"identity_scoped_owner_v1"_s},
         Level::productWorkspace},
        {{.allowed = true, .actor = Actor::internalOwner}, Level::workspaceAndGlobal},
        {{.allowed = true, .actor = Actor::clientOwner}, Level::workspace}};
    for (const auto& [scope, level] : cases) EXPECT_EQ(tempiSettingsAccessLevel(scope), level);

    const auto all = tempiSettingsDestinations(Level::workspaceAndGlobal, true, true);
    EXPECT_EQ(labelsOf(all),
              (QStringList{u"Invitations agents"_s, u"Espace"_s, u"Productivité"_s, u"Membres"_s, u"Équipes"_s,
                           u"Fraude"_s, u"Accès bureau"_s, u"Général"_s, u"Horaires"_s, u"Anti-fraude"_s}));
    // Index 6 is the last workspace entry, "Accès bureau", so the divider falls just before the
    // platform entries. Those carry the platform prefix in their accessibility label, since a bare
    // "Général" would not tell its scope.
    EXPECT_EQ(tempiSettingsScopeDividerAfterIndex(all), 6);
    EXPECT_EQ(all[7].accessibilityLabel(), u"Plateforme globale, Général"_s);
    EXPECT_EQ(all[6].accessibilityLabel(), u"Accès bureau"_s);
    // With both flags off, "Productivité", "Fraude" and "Anti-fraude" disappear. At the product
    // level below, clearing the second flag alone is enough to remove "Fraude".
    EXPECT_EQ(labelsOf(tempiSettingsDestinations(Level::workspaceAndGlobal, false, false)),
              (QStringList{u"Invitations agents"_s, u"Espace"_s, u"Membres"_s, u"Équipes"_s, u"Accès bureau"_s,
                           u"Général"_s, u"Horaires"_s}));
    EXPECT_EQ(labelsOf(tempiSettingsDestinations(Level::productWorkspace, true, true)),
              (QStringList{u"Espace"_s, u"Fraude"_s}));
    EXPECT_EQ(labelsOf(tempiSettingsDestinations(Level::productWorkspace, true, false)), QStringList{u"Espace"_s});
    // Even without a level the invitations remain, so the list is not empty.
    EXPECT_EQ(labelsOf(tempiSettingsDestinations(Level::none, true, true)), QStringList{u"Invitations agents"_s});
    // A list without platform entries has nothing to divide, hence nullopt.
    EXPECT_EQ(tempiSettingsScopeDividerAfterIndex(tempiSettingsDestinations(Level::workspace, true, true)),
              std::nullopt);
}

TEST(SettingsDestinations, AreRememberedByNameAndAnOldNameStillFindsItsDestination) {
    const QList<TempiSettingsDestination> destinations{{Kind::workspace, u"Espace"_s},
                                                       {Kind::memberDirectory, u"Membres"_s},
                                                       {Kind::global, u"Horaires"_s, Icons::none, 1},
                                                       {Kind::officeAccess, u"Accès bureau"_s}};
    QStringList values;
    // The platform destinations share one kind, so their value also carries the tab number, as in
    // "global:1".
    for (const auto& destination : destinations) values.append(tempiSettingsDestinationPreferenceValue(destination));
    EXPECT_EQ(values, (QStringList{u"workspace"_s, u"member_directory"_s, u"global:1"_s, u"office_access"_s}));
    // "members" is the old name of the member directory and still leads to index 1. Nothing
    // stored, an empty text, an unknown name and a platform tab missing from the list all lead to
    // the first destination.
    for (const auto& [stored, index] : QList<std::pair<OptionalText, int>>{
             {std::nullopt, 0}, {u""_s, 0}, {u"members"_s, 1}, {u"global:1"_s, 2}, {u"global:5"_s, 0}, {u"x"_s, 0}})
        EXPECT_EQ(tempiSettingsDestinationIndexForPreference(destinations, stored), index);
}

/// The platform's owner, in a workspace of their own rather than in the support one that the sandbox gives them.
struct SettingsNavigation : testing::Test, TestDashboard {
    SettingsNavigation() : TestDashboard({.account = Account::internalOwner}) {
        // Clearing the support mark and setting the access mode on each option makes the workspace
        // count as the owner's own; this must happen before a test mounts the navigation.
        for (TempiWorkspaceOption& option : vm->workspaceOptions) {
            option.isAppOwnerSupport = false;
            option.accessMode = u"workspace_access"_s;
        }
    }

    View navigation(TempiAccessScope scope) const {
        return TempiFlatSettingsNavigation{.viewModel = vm, .accessScope = std::move(scope)};
    }

    // Passing false adds the viewer role, with which the test below expects no "Anti-fraude" tab.
    static TempiAccessScope internalOwner(bool antiFraud = true) {
        return {.allowed = true,
                .actor = Actor::internalOwner,
                .role = antiFraud ? std::nullopt : OptionalText(u"viewer"_s)};
    }
};

TEST_F(SettingsNavigation, ThePlatformTabsShareOnePanelThatKeepsItsTabPicture) {
    ViewDriver window(navigation(internalOwner()));
    ASSERT_TRUE(window.waitFor(u"Invitations effectuées"));
    takePictures(window, u"settings-navigation"_s);

    window.tap(u"Horaires");
    ASSERT_TRUE(window.waitFor(u"Horaires de travail"));
    window.tap(u"Espace");
    EXPECT_TRUE(window.shows(u"Captures Tempiro"));
    // The return to "Horaires" is checked without waiting: the shared panel has to be there
    // already, on the tab it was left on.
    window.tap(u"Horaires");
    EXPECT_TRUE(window.shows(u"Horaires de travail"));
    window.tap(u"Général");
    EXPECT_TRUE(window.waitFor(u"Paramètres Tempiro"));

    namespace Prefs = TempiSettingsUiPreferences;
    // The last platform tab tapped is "Général", stored as "global:0" under the scope of user and
    // workspace. A second window has to open on it.
    EXPECT_EQ(wait(Prefs::read(Prefs::key(Prefs::scope(workspaceId()), u"destination"_s))), u"global:0"_s);
    ViewDriver again(navigation(internalOwner()));
    EXPECT_TRUE(again.waitFor(u"Paramètres Tempiro"));
}

TEST_F(SettingsNavigation, ATabsPageIsBuiltWhenTheTabIsFirstShownAndKeptBehindTheOthersAfter) {
    ViewDriver window(navigation(internalOwner()));
    ASSERT_TRUE(window.waitFor(u"Invitations effectuées"));
    // The policy has not been asked for yet, which shows that the page behind an unopened tab does
    // not exist.
    EXPECT_EQ(count("rpc_get_workspace_capture_policy"), 0);

    // Tabs can be tapped by their preference name as well as by their label.
    window.tap(u"workspace");
    ASSERT_TRUE(window.waitFor(u"Captures Tempiro"));
    EXPECT_EQ(count("rpc_get_workspace_capture_policy"), 1);
    window.tap(u"invitations");
    ASSERT_TRUE(window.waitFor(u"Invitations effectuées"));
    window.tap(u"workspace");
    EXPECT_TRUE(window.shows(u"Captures Tempiro"));
    // Still one load after leaving and coming back, so the page was kept and not built again.
    EXPECT_EQ(count("rpc_get_workspace_capture_policy"), 1);
}

TEST_F(SettingsNavigation, AStoredTabThatIsNoLongerAllowedOpensTheFirstAndANonOwnerFindsTheLinksAlone) {
    namespace Prefs = TempiSettingsUiPreferences;
    // The stored tab is written before the window opens, because the navigation reads it when it
    // starts.
    wait(Prefs::write(Prefs::key(Prefs::scope(workspaceId()), u"destination"_s), u"global:5"_s));
    ViewDriver window(navigation(internalOwner(false)));
    EXPECT_FALSE(window.shows(u"Anti-fraude"));
    EXPECT_TRUE(window.waitFor(u"Invitations effectuées"));

    // Restored in a narrow window, the tab is scrolled into sight.
    wait(Prefs::write(Prefs::key(Prefs::scope(workspaceId()), u"destination"_s), u"global:1"_s));
    // In a window 360 wide the restored tab could lie outside the visible strip, so its whole
    // bounds are checked against the window.
    ViewDriver narrow(navigation(internalOwner()), {360, 640});
    ASSERT_TRUE(narrow.waitFor(u"Horaires de travail"));
    EXPECT_TRUE(QRect(0, 0, 360, 640).contains(narrow.bounds(u"global:1")));

    // Without a level, the invitation links alone.
    ViewDriver nobody(navigation({.allowed = true, .actor = Actor::teamManager}));
    EXPECT_TRUE(nobody.waitFor(u"Liens à copier"));
    EXPECT_FALSE(nobody.showsPart(u"Invitations effectuées"));
}

} // namespace
} // namespace tempi
