/*
 * Tests the applications area at two levels. The plain tests call the row filter or give the panel
 * a hand-made snapshot; the Applications fixture builds the whole section over the view model and
 * the test backend. There a test changes the filters, the mode or the backend's answers, and then
 * compares the texts on screen, the number of requests and the `mutations` counter. Faults and
 * overwritten answers serve one call unless always() follows, so each is set right before the read
 * or write it is meant for.
 */
#include "features/applications/tempi_applications_section.h"
#include "features/applications/tempi_apps_urls_panel.h"

#include "data/api/tempi_sanctions_api.h"

#include "core/process_wide.h"
#include "support/backend/scripted_transport.h"
#include "support/core/local_zone.h"
#include "support/dashboard/test_dashboard.h"
#include "support/platform/fake_platform.h"
#include "support/ui/failed_writes.h"
#include "support/ui/pictures.h"
#include "ui/kit/image_cache.h"
#include "ui/kit/kit.h"
#include "viewmodel/tempi_dashboard_purge.h"

namespace tempi {
namespace {

using enum TempiAppsPanelMode;
using testing::ElementsAre;

constexpr const char* kSnapshot = "rpc_activity_snapshot_cached_r33a";
constexpr const char* kClassify = "rpc_upsert_productivity_classification_r17s";
constexpr const char* kRules = "rpc_get_website_sanction_rules";
constexpr const char* kSaveRule = "rpc_upsert_website_sanction_rule";
// Entries share this key, and an index tells them apart: tap(kEntry, 1) takes the second.
constexpr QStringView kEntry = u"tempi-apps-entry";
constexpr QStringView kMenu = u"tempi-apps-entry-menu";
constexpr QStringView kSave = u"Enregistrer la règle";

struct Applications : DashboardTest {
    // The builder watches the view model, so a change of filter or period rebuilds the section
    // with current values. The callback holds `this` to count, so a window showing the section
    // must not outlive the fixture; the tests keep theirs as locals.
    View section(TempiAppsPanelMode mode, bool allowed = true) {
        const View watching = Builder{[=, this](Context context) {
            context.watch(*vm);
            return tempiBuildUnifiedApplicationsSection(vm, mode, allowed, [this] { ++mutations; });
        }};
        // Keyed by mode, so that a section shown in another mode is not taken for the same view.
        return Tagged{.key = QString::number(int(mode)), .child = watching};
    }

    // Raised by the section when a write has been stored. A refused write must leave it alone.
    int mutations = 0;
};

TEST(RecentActivity, KeepsTheNewestRowsThatArePublicAndNamed) {
    // Three rows that must go: one without a date, one private, and one whose name is blank
    // although its process is known. The last two are dated an hour ahead, so they would come
    // first if they were kept.
    QList<TempiActivityRow> rows{{.appName = u"Sans date"_s},
                                 {.startedAt = now() + 1h, .appName = u"Privé"_s, .isPrivate = true},
                                 {.startedAt = now() + 1h, .appName = u" "_s, .processName = u"x.exe"_s}};
    // Each row is named after its minute, 0 to 32. Of these 33 the newest 32 stay, newest first,
    // so the list runs from "32" to "1" and minute 0 falls out. A domain alone is enough of a
    // name.
    for (int minute = 0; minute < 33; ++minute)
        rows.append({.startedAt = now() + minute * 1min, .domain = QString::number(minute)});
    const auto recent = tempiRecentActivityRows(rows);
    ASSERT_EQ(recent.size(), 32);
    EXPECT_EQ(recent.first().domain, u"32"_s);
    EXPECT_EQ(recent.last().domain, u"1"_s);
}

TEST(RecentActivity, TellsWhenEachBeganOnTheDashboardsClock) {
    // 13:20 UTC is 14:20 in Douala and 10:20 on this computer. The panel is given its zone
    // directly here, so the text must follow that and not the local clock.
    const LocalZone computer("America/Sao_Paulo");
    const TempiActivityRow row{.startedAt = *parseDateTime(u"2026-03-18T13:20:00Z"), .appName = u"Tableur"_s};
    const ViewDriver window(
        TempiAppsUrlsPanel{.snapshot = {.recentRows = {row}}, .mode = recent, .timezone = u"Africa/Douala"_s});
    EXPECT_TRUE(window.shows(u"Tableur • 18/03/2026 14:20"));
}

TEST(RecentActivity, BuildsTheTilesInSightAndTheOthersAsTheyScrollIn) {
    QList<TempiActivityRow> rows;
    // Application 0 is the newest and so stands first; number 31 lies below the visible part until
    // the wheel turns.
    for (int minute = 0; minute < 32; ++minute)
        rows.append({.startedAt = now() - minute * 1min, .appName = u"Application %1"_s.arg(minute)});
    ViewDriver window(TempiAppsUrlsPanel{.snapshot = {.recentRows = rows}, .mode = recent});
    EXPECT_TRUE(window.shows(u"Application 0"));
    EXPECT_FALSE(window.shows(u"Application 31"));
    window.wheel({640, 400}, 60);
    EXPECT_TRUE(window.shows(u"Application 31"));
}

TEST(AppIcons, APictureIsAskedForOnceTheFirstFrameIsShownAndOneHeldShowsAtOnce) {
    const QByteArray png = encodedPicture({96, 96}, Qt::blue);
    // Installed before any window exists, so that every picture request of the test is recorded by
    // it.
    const auto transport = ScriptedTransport::install();
    // The catalogue is looked up by this derived key, so it must be built from the same name as
    // the application in the snapshot. The result is optional and is dereferenced because this
    // name is known to give one.
    const QString key = *TempiIconCatalogEntry::catalogKey(u"app"_s, u"Tableur"_s);
    const TempiAppsUrlsPanel panel{
        .snapshot = {.apps = {{.name = u"Tableur"_s, .productivity = u"productive"_s}}},
        .iconCatalog = {{key, {.key = key, .displayName = u"Tableur"_s, .iconUrl = u"https://icons.test/t.png"_s}}}};

    ViewDriver window(panel);
    EXPECT_TRUE(window.shows(u"Tableur"));
    // The first frame shows the name and has asked for nothing. The reply is scripted before time
    // moves on, as the request goes out only then.
    EXPECT_THAT(transport->requests, testing::IsEmpty());
    transport->replyWith({.status = 200, .body = png});
    advance(1s);
    EXPECT_EQ(transport->requests.size(), 1);
    EXPECT_TRUE(window.shows(u"tempi-picture"));
    // Held at the size it is painted, so that painting it scales nothing, and never smaller.
    const QImage held = processWide<ImageCache>().held({u"https://icons.test/t.png"_s, tempiAppIconBound()});
    // The icon is painted 34 logical pixels wide, and the side is rounded up to whole device
    // pixels: a ratio of 1.25 gives 42.5 and so 43, a ratio of 2 gives 68. The 96 px source is
    // larger than either.
    const int side = qCeil(34 * qGuiApp->devicePixelRatio());
    EXPECT_EQ(held.size(), QSize(side, side));

    // The second window finds the picture in the process-wide cache, so it shows at once and the
    // request count stays at one.
    const ViewDriver again(panel);
    EXPECT_TRUE(again.shows(u"tempi-picture"));
    EXPECT_EQ(transport->requests.size(), 1);
}

TEST_F(Applications, KeepsTheLastDataWhenARefreshTakesTooLong) {
    ViewDriver window(section(apps));
    // Set after the window has opened, so that there is data to keep. The answer would need 40 s;
    // at 35 s the section has already given up waiting and says so above the old entries.
    faults().delay(kSnapshot, 40s);
    window.tap(u"tempi-apps-refresh");
    advance(35s);
    EXPECT_TRUE(window.shows(u"Actualisation indisponible. Dernières données conservées."));
    EXPECT_TRUE(window.shows(kEntry));
    // Completes the 40 s, so that the late answer is not left pending when the window goes.
    advance(5s);
}

TEST_F(Applications, NeverWidensAnEmptyOrVanishedTeamToEverybody) {
    // Clears what the set-up requested, so that the zero at the end speaks for this test alone.
    sandbox().forgetRequests();
    // Together these filters match nobody, which is reported as a team without members.
    vm->groupFilter = member(0).teamId;
    vm->memberFilter = member(1).userUid;
    ViewDriver window(section(apps));
    EXPECT_TRUE(window.shows(u"Aucun membre dans l’équipe sélectionnée."));

    // A team that no longer exists is a failed load, not an empty team. The filters are plain
    // fields, so the listeners have to be notified by hand.
    vm->groupFilter = u"vanished"_s;
    vm->memberFilter.clear();
    vm->notifyListeners();
    EXPECT_TRUE(window.waitFor(u"Chargement indisponible. Réessayer"));
    // Neither case may send a request: one without a usable team could bring back everybody's
    // activity.
    EXPECT_EQ(count(kSnapshot), 0);
}

TEST_F(Applications, DropsTheAnswerOfAScopeThatWasLeft) {
    // Only today's read is slowed. Yesterday's is answered within the second allowed below, so the
    // late answer belongs to a scope that is no longer shown.
    faults().delay(kSnapshot, 5s);
    ViewDriver window(section(apps));
    vm->setPreset(TempiDatePreset::yesterday);
    ASSERT_TRUE(window.waitFor(kEntry, 1s));
    const QStringList yesterday = window.texts();
    advance(5s);
    EXPECT_EQ(window.texts(), yesterday);
}

TEST_F(Applications, NeitherPurgeLeavesASnapshotBehind) {
    ViewDriver window(section(apps));
    TempiPageDataCache pageCache;
    // Forgets earlier requests, switches the mode and returns how many snapshot reads that took.
    // Each call uses a mode not shown before, so that the view really changes.
    const auto readsToOpen = [&](TempiAppsPanelMode mode) {
        sandbox().forgetRequests();
        window.show(section(mode));
        return count(kSnapshot);
    };
    // One snapshot serves the different modes, so switching costs no read until a purge removes
    // it; after a purge it costs exactly one.
    EXPECT_EQ(readsToOpen(domains), 0);
    tempiPurgeDashboardCaches(*vm, pageCache);
    EXPECT_EQ(readsToOpen(urls), 1);

    // The section is taken down first, so that it cannot fetch the snapshot again during the
    // purge. Loads still under way are then finished before counting starts.
    window.show({});
    tempiPurgeWorkspaceScope(*vm, pageCache, workspaceId());
    finishLoads();
    EXPECT_EQ(readsToOpen(recent), 1);
}

TEST_F(Applications, TheMenuOffersWhatTheActorMayDoAndClosesWithoutWriting) {
    // Without the team right only the personal choices appear. The list is compared whole, so an
    // added team choice or sanction entry would fail.
    ViewDriver window(section(domains, false));
    window.secondaryTap(kEntry);
    EXPECT_THAT(window.texts(kMenu), ElementsAre(u"Pour moi"_s, u"Productif"_s, u"Neutre"_s, u"Improductif"_s));
    EXPECT_TRUE(window.shows(u"Fermer le menu de classement"));
    window.press(Qt::Key_Escape);
    EXPECT_FALSE(window.shows(kMenu));

    window.show(section(apps));
    window.resize({700, 400});
    // The click is 40 px from the right edge and 60 px from the bottom, so a menu opened there
    // must be moved to fit. Index 1 is the second "Improductif", that of the team's group below
    // the personal one.
    const QPoint corner(660, 340);
    window.clickAt(corner, Qt::RightButton);
    EXPECT_TRUE(window.shows(u"Pour toute l'équipe active"));
    EXPECT_FALSE(window.shows(u"Ajouter une sanction"));
    EXPECT_TRUE(QRect(0, 0, 700, 400).contains(window.bounds(u"Improductif", 1)));
    // Closing by a click elsewhere, like closing with Escape above, must not classify anything.
    window.clickAt({20, 20});
    EXPECT_FALSE(window.shows(kMenu));
    EXPECT_EQ(count(kClassify), 0);
}

TEST_F(Applications, AnApplicationIsClassifiedFromTheKeyboard) {
    ViewDriver window(section(apps));
    // Bounded, so that an entry that never takes the focus ends in a failed check and not in an
    // endless loop.
    for (int presses = 0; presses < 8 && !window.hasFocus(kEntry); ++presses) window.press(Qt::Key_Tab);
    window.press(Qt::Key_Menu);
    ASSERT_TRUE(window.shows(kMenu));
    window.press(Qt::Key_Down);
    window.press(Qt::Key_Return);
    finishLoads();
    EXPECT_EQ(count(kClassify), 1);
}

TEST_F(Applications, DoesNotClaimFreshDataWhenTheReadAfterAWriteFails) {
    ViewDriver window(section(domains));
    // Unreadable from here on, after the section has its data. The write itself succeeds, so two
    // messages are due: the classification is stored, and the list could not be refreshed.
    faults().garble(kSnapshot).always();
    window.secondaryTap(u"videos.test");
    window.tap(u"Neutre");
    EXPECT_TRUE(window.waitFor(u"Classement \"videos.test\" enregistré."));
    EXPECT_TRUE(window.shows(u"Actualisation indisponible. Dernières données conservées."));
}

TEST_F(Applications, SaysWhichStepOfAWriteFailed) {
    ViewDriver window(section(urls));
    faults().fail(kClassify, "42501");
    window.secondaryTap(kEntry);
    window.tap(u"Neutre");
    EXPECT_TRUE(window.waitFor(u"Le classement n’a pas pu être enregistré."));
    EXPECT_EQ(mutations, 0);

    // The rule's dialog stays open until the backend has the rule; a recomputation that fails afterwards is said.
    faults().fail(kSaveRule, "57014");
    window.secondaryTap(kEntry);
    window.tap(u"Ajouter une sanction");
    window.tap(kSave);
    EXPECT_TRUE(window.waitFor(
        u"Service indisponible : l’enregistrement du site n’a pas été pris en compte. Réessayez dans un instant."_s));
    EXPECT_TRUE(window.shows(u"tempi-site-rule-dialog"));
    // The failure of the first save is used up, so this one stores the rule and only the
    // recomputation fails. That counts as saved: the dialog closes and the counter rises once, for
    // this write alone.
    faults().fail("rpc_recompute_website_sanctions", "57014");
    window.tap(kSave);
    EXPECT_TRUE(window.waitFor(u"Règle enregistrée. Le recalcul sera repris à l’actualisation."_s));
    EXPECT_FALSE(window.shows(u"tempi-site-rule-dialog"));
    EXPECT_EQ(mutations, 1);
}

TEST_F(Applications, OpensOnlyWebAddressesAndNothingWhileMasked) {
    // The first entry is a file address: it opens nothing and has no domain that could be
    // sanctioned. The second is a web address and must be the only one launched.
    overwrite(kSnapshot, {{"urls", JsonArray{JsonObject{{"page_url", "file:///C:/Windows/calc.exe"}},
                                             JsonObject{{"page_url", "https://crm.wouri.test/devis"}}}}});
    ViewDriver window(section(urls));
    window.tap(kEntry, 0);
    window.secondaryTap(kEntry, 0);
    window.tap(u"Ajouter une sanction");
    EXPECT_TRUE(window.shows(u"Ce domaine ne peut pas être sanctionné."));
    window.tap(kEntry, 1);
    EXPECT_THAT(fakePlatform().urlLauncher.launched, ElementsAre(u"https://crm.wouri.test/devis"_s));

    tempiSetPrivacyMaskingEnabled(true);
    // Rebuilds the section with masking on. The same entry is then tapped again, and the
    // launcher's list must not grow.
    pump();
    window.tap(kEntry, 1);
    EXPECT_EQ(fakePlatform().urlLauncher.launched.size(), 1);
    // No mode may show a site's address, nor its picture, which would give the site away as well
    // as the name does.
    for (const auto mode : {urls, domains, recent}) {
        window.show(section(mode));
        EXPECT_FALSE(window.showsPart(u".test"));
        EXPECT_FALSE(window.shows(u"tempi-picture"));
    }
}

TEST_F(Applications, TheRuleEditorChecksItsFieldsAndFindsTheStoredRuleOfEachMode) {
    ViewDriver window(section(domains));
    const auto submit = [&](const QString& domain, const QString& seconds, const QString& amount) {
        window.fill(u"tempi-site-rule-domain", domain);
        window.fill(u"tempi-site-rule-seconds", seconds);
        window.fill(u"tempi-site-rule-amount", amount);
        window.tap(kSave);
    };
    const QString badDelay = u"Le délai doit être compris entre 5 et 86 400 secondes."_s;
    const QString badAmount = u"Le montant doit être positif ou nul."_s;
    const QString site = u"HTTPS://WWW.Jeux.Example/accueil"_s;
    window.tap(u"Ajouter un site");
    // The delay is accepted from 5 to 86 400 inclusive: 4 and 86 401 are refused, while with 5 the
    // complaint moves on to the amount. "inf" parses as a number in many readers and has to be
    // refused as well. In the last row both domain and delay are wrong and the domain is named, so
    // it is checked first.
    for (const QStringList& row : {QStringList{site, u"4"_s, u"0"_s, badDelay},
                                   {site, u"5"_s, u"-1"_s, badAmount},
                                   {site, u"86401"_s, u"0"_s, badDelay},
                                   {site, u"5"_s, u"inf"_s, badAmount},
                                   {u"jeux"_s, u"4"_s, u"0"_s, u"Saisissez un domaine valide."_s}}) {
        submit(row[0], row[1], row[2]);
        EXPECT_TRUE(window.shows(row[3])) << row.join(u' ').toStdString();
    }
    submit(site, u"86400"_s, u"1 012,5"_s);
    const QString chip = u"jeux.example · Domaine absolu · 86 400 s · 1 012,50 FCFA"_s;
    ASSERT_TRUE(window.waitFor(chip));
    EXPECT_FALSE(lastParameters(kSaveRule)["p_is_active"].asBool());

    // Another mode is another rule: the fields change to 10 s and 10 000 FCFA, which are saved
    // without typing. The absolute rule is still stored, as its chip is tapped again below.
    window.tap(chip);
    window.tap(u"tempi-site-rule-mode");
    window.tap(u"Contient ce domaine");
    window.tap(kSave);
    EXPECT_TRUE(window.waitFor(u"jeux.example · Contient ce domaine · 10 s · 10 000 FCFA"));

    window.tap(chip);
    // The amount comes back without grouping, ready to be edited. value() yields an empty string
    // if the text is missing, so the check fails without reading past the list.
    EXPECT_EQ(window.texts(u"tempi-site-rule-amount").value(1), u"1012,50"_s);
    // Changing the domain moves the rule instead of adding one: mode, delay and amount are kept,
    // and the old chip goes.
    window.fill(u"tempi-site-rule-domain", u"paris.example"_s);
    window.tap(kSave);
    EXPECT_TRUE(window.waitFor(u"paris.example · Domaine absolu · 86 400 s · 1 012,50 FCFA"));
    EXPECT_FALSE(window.shows(chip));
}

TEST_F(Applications, TheRulesOfAnotherWorkspaceAreNotShownAsStored) {
    // The first answer names another workspace, so its rules are refused and only the reload is
    // offered. That answer is then used up, and the reload gets the right one.
    overwrite(kRules, {{"workspace_id", "another"}});
    ViewDriver window(section(domains));
    EXPECT_THAT(window.texts(u"tempi-site-rules"), ElementsAre(u"Recharger les sites configurés"_s));
    window.tap(u"Recharger les sites configurés");
    EXPECT_TRUE(window.shows(u"Ajouter un site"));
}

// The dialog stays open with what was typed until the backend has the rule, and says why it has not; a new rule whose
// answer was lost is looked for among the rules, and not added twice.
TEST_F(Applications, ARuleStaysInItsDialogUntilItIsAppliedAndALostAnswerIsFoundNotSentTwicePicture) {
    // Reads the rules from the backend and not from the view, so it tells what was stored whatever
    // the dialog says.
    const auto rulesFor = [&](const QString& domain) {
        const auto stored = wait(TempiSanctionsRepository::readWebsiteSanctionRules(api, workspaceId()));
        return int(std::ranges::count(stored.rules, domain, &TempiWebsiteSanctionRule::domainPattern));
    };
    ViewDriver window(section(domains));
    window.tap(u"Ajouter un site");
    window.fill(u"tempi-site-rule-domain", u"jeux.example"_s);
    window.fill(u"tempi-site-rule-amount", u"2 500"_s);
    // Pairs each kind of failure with the message it must bring; `says` is used again below.
    const WriteFailures save{faults(), kSaveRule, u"l’enregistrement du site"_s};
    // The unconfirmed case comes last on purpose: the picture and the check button that follow
    // need the dialog in that state. After each failure the typed fields must be intact, with no
    // rule stored and no mutation counted.
    sendUnderEachFailure(window, u"tempi-site-rule-save",
                         {save.refused(), save.unavailable(), save.invalid("22023", "invalid_domain"),
                          save.notApplied(), save.unconfirmed(kRules)},
                         [&] {
                             EXPECT_TRUE(window.shows(u"tempi-site-rule-dialog"));
                             EXPECT_EQ(window.fieldText(u"tempi-site-rule-domain"), u"jeux.example"_s);
                             EXPECT_EQ(window.fieldText(u"tempi-site-rule-amount"), u"2 500"_s);
                             EXPECT_EQ(rulesFor(u"jeux.example"_s), 0);
                             EXPECT_EQ(mutations, 0);
                         });
    takePictures(window, u"site-rule-unconfirmed"_s);
    // Left unconfirmed, nothing is sent until a read tells.
    const int sent = count(kSaveRule);
    // The check reads the rules and finds none for this domain, so it reports the write as not
    // applied. The number of saves must not change through it.
    window.tap(u"tempi-site-rule-write-check");
    EXPECT_TRUE(window.waitFor(save.notApplied().says));
    EXPECT_EQ(count(kSaveRule), sent);
    EXPECT_FALSE(window.showsPart(u"jeux.example · "));

    // Applied, and its answer lost: the rules read again hold it, the dialog closes and the chip shows it.
    faults().loseAnswer(kSaveRule);
    window.tap(u"tempi-site-rule-save");
    // Given two minutes, because the lost answer has to be given up on and the rules read before
    // the dialog can close.
    EXPECT_TRUE(window.waitFor(u"jeux.example · Domaine absolu · 10 s · 2 500 FCFA", 2min));
    EXPECT_FALSE(window.shows(u"tempi-site-rule-dialog"));
    // One request more and one rule stored: the lost answer led to a read and not to a second
    // save.
    EXPECT_EQ(count(kSaveRule), sent + 1);
    EXPECT_EQ(rulesFor(u"jeux.example"_s), 1);
    EXPECT_EQ(mutations, 1);
}

TEST_F(Applications, TheListsStayInPlaceWhenTheSiteRulesCome) {
    // The lists come first and the rules three seconds later. The two checks on the add button
    // make sure that the position is measured before and after they arrive, so the room for them
    // must be kept from the start.
    faults().delay(kRules, 3s);
    ViewDriver window(section(domains));
    ASSERT_TRUE(window.shows(kEntry));
    ASSERT_FALSE(window.shows(u"Ajouter un site"));
    const QRect before = window.bounds(kEntry);
    advance(3s);
    ASSERT_TRUE(window.shows(u"Ajouter un site"));
    EXPECT_EQ(window.bounds(kEntry), before);
}

TEST_F(Applications, Pictures) {
    ViewDriver window(section(recent));
    // Icons are requested only after the first frame, so a second passes before each list is
    // taken.
    advance(1s);
    takePictures(window, u"applications-recent"_s);
    window.show(section(domains));
    advance(1s);
    takePictures(window, u"applications-domains"_s);
    window.secondaryTap(kEntry);
    takePictures(window, u"applications-menu"_s);
    window.tap(u"Ajouter une sanction");
    takePictures(window, u"applications-rule"_s);
}

} // namespace
} // namespace tempi
