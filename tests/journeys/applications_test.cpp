/*
 * Takes the four application sections through loading, failure, retry and emptiness, then
 * classifies a site and adds a sanction rule for another. The faults go to a single snapshot
 * procedure, because the sections are expected to share its answer. Checks compare the screen with
 * the parameters sent, or with the sandbox's own books. The last part registers a journey for the
 * fault sweep, which runs outside this fixture and prepares its own sign-in.
 */
#include "sandbox/procedures/sanction_ledger.h"
#include "support/app/driver.h"
#include "support/app/fault_sweep.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {
namespace {

using enum TempiUnifiedSection;

constexpr const char* kSnapshot = "rpc_activity_snapshot_cached_r33a";
constexpr QStringView kEntry = u"tempi-apps-entry";

struct Applications : testing::Test {
    Applications() {
        app.signInAs(Account::owner);
        // An owner starts on their own activity, and is not tracked.
        wait(app.viewModel()->applyFilters({}, {}));
    }

    /// The snapshot then holds no application, domain, address or recent row.
    void emptyTheSnapshot() {
        // Only these four lists are replaced and the other members of the real answer stay, so the
        // page meets a well-formed snapshot with nothing to list.
        app.faults().tamper(kSnapshot, [](const Json& answer) {
            const JsonArray none;
            return JsonObject(answer.members())
                .setAll({{"apps", none}, {"domains", none}, {"urls", none}, {"recent_rows", none}});
        });
    }

    /// The text that follows an entry's title.
    QString classOf(const QString& title) const {
        // The class is read by position, right after the first text equal to the title. An absent
        // title gives an empty string, which also differs from "Productif", so a test must wait
        // for the title before it expects a class to be different.
        const QStringList texts = app.texts(u"tempi-applications");
        return texts.contains(title) ? texts.value(texts.indexOf(title) + 1) : QString();
    }

    Driver app;
};

struct EachApplicationSection : Applications, testing::WithParamInterface<std::pair<TempiUnifiedSection, QString>> {};

TEST_P(EachApplicationSection, LoadsFailsFillsAndIsEmpty) {
    const auto [section, title] = GetParam();
    // The two-second delay leaves time to see the spinner before the garbled answer becomes a
    // failure, and fits in the five-second wait below. always() keeps both faults for further
    // reads until clear().
    app.faults().delay(kSnapshot, 2s).always();
    app.faults().garble(kSnapshot).always();
    app.openSection(section);
    EXPECT_TRUE(app.shows(u"tempi-spinner"));
    ASSERT_TRUE(app.waitFor(u"Chargement indisponible. Réessayer", 5s));

    app.faults().clear();
    app.tap(u"Chargement indisponible. Réessayer");
    EXPECT_TRUE(app.shows(title));
    // Adding the counts lets one line serve the sections that list entries and the one that lists
    // recent activity; together they must reach at least four.
    EXPECT_GT(app.count(kEntry) + app.count(u"tempi-recent-activity"), 3);

    emptyTheSnapshot();
    app.tap(u"tempi-apps-refresh");
    EXPECT_TRUE(app.shows(u"Aucune donnée d'applications, de sites ou d'URL sur cette période."));
    advance(5s);
}

INSTANTIATE_TEST_SUITE_P(Journey, EachApplicationSection,
                         testing::Values(std::pair{apps, u"Applications les plus utilisées"_s},
                                         std::pair{appsDomains, u"Sites et domaines"_s},
                                         std::pair{appsUrls, u"Pages et URL exactes"_s},
                                         std::pair{appsRecent, u"Chronologie récente"_s}),
                         [](const auto& each) { return tempiSectionName(each.param.first).toStdString(); });

TEST_F(Applications, TheSectionsShareOneRead) {
    app.openSection(apps);
    ASSERT_TRUE(app.waitFor(kEntry));
    // Forgetting comes after the first section has its entries, so that section's own read is left
    // out of the count.
    app.sandbox().forgetRequests();
    for (const auto section : {appsDomains, appsUrls, appsRecent}) app.openSection(section);
    EXPECT_TRUE(app.shows(u"tempi-recent-activity"));
    EXPECT_EQ(app.requestCount(kSnapshot), 0);
}

TEST_F(Applications, AClassificationShowsAtOnceAndInTheSectionsVisitedBefore) {
    const QString page = u"https://videos.test/..."_s;
    app.openSection(appsUrls);
    ASSERT_TRUE(app.waitFor(page));
    // Without this check, the last expectation could pass on a page that was productive from the
    // start.
    ASSERT_NE(classOf(page), u"Productif"_s);

    app.openSection(appsDomains);
    app.secondaryTap(u"videos.test");
    app.tap(u"Productif", 1);
    EXPECT_TRUE(app.waitFor(u"Classement \"videos.test\" enregistré et données actualisées.", 5s));
    EXPECT_EQ(app.lastParameters("rpc_upsert_productivity_classification_r17s")["p_scope"].text(), u"team"_s);
    EXPECT_EQ(classOf(u"videos.test"_s), u"Productif"_s);

    // The class was set on the domain, and the page under it must follow. Nothing waits here, so
    // it must be right as soon as the section opens.
    app.openSection(appsUrls);
    EXPECT_EQ(classOf(page), u"Productif"_s);
}

TEST_F(Applications, ASiteRuleReachesTheBackendAndShowsAboveBothLists) {
    const QString chip = u"reseau-amis.test · Domaine absolu · 10 s · 2 500,50 FCFA"_s;
    app.openSection(apps);
    app.openSection(appsDomains);
    ASSERT_TRUE(app.waitFor(kEntry));
    app.secondaryTap(u"reseau-amis.test");
    app.tap(u"Ajouter une sanction");
    // Only the amount is typed; the site comes from the tapped row. The space groups thousands and
    // the comma marks decimals, so "2 500,5" is sent as 2500.5, which a double holds exactly, and
    // is shown as 2 500,50.
    app.fill(u"tempi-site-rule-amount", u"2 500,5"_s);
    app.tap(u"Enregistrer la règle");
    EXPECT_TRUE(app.waitFor(u"Règle enregistrée et sanctions du mois recalculées.", 5s));
    EXPECT_TRUE(app.lastParameters("rpc_upsert_website_sanction_rule")["p_is_active"].asBool());
    EXPECT_EQ(app.lastParameters("rpc_upsert_website_sanction_rule")["p_amount_fcfa"].asNumber(), 2500.5);
    EXPECT_TRUE(app.shows(chip));
    EXPECT_TRUE(app.shows(kEntry));

    app.openSection(apps);
    EXPECT_TRUE(app.shows(chip));
}

TEST_F(Applications, Picture) {
    app.openSection(apps);
    advance(1s);
    takePictures(app, u"section-applications"_s);
    for (const auto& [section, name] : {std::pair{appsDomains, u"section-applications-domains"_s},
                                        std::pair{appsUrls, u"section-applications-urls"_s},
                                        std::pair{appsRecent, u"section-applications-recent"_s}}) {
        app.openSection(section);
        advance(1s);
        takePictures(app, name);
    }
}

TEST_F(Applications, FailedAndEmptyPicture) {
    app.faults().garble(kSnapshot).always();
    app.openSection(apps);
    ASSERT_TRUE(app.waitFor(u"Chargement indisponible. Réessayer", 5s));
    takePictures(app, u"section-applications-failed"_s);

    // The order matters: clear() called after emptyTheSnapshot() would remove the tampering as
    // well.
    app.faults().clear();
    emptyTheSnapshot();
    app.tap(u"Chargement indisponible. Réessayer");
    ASSERT_TRUE(app.waitFor(u"Aucune donnée d'applications, de sites ou d'URL sur cette période."));
    takePictures(app, u"section-applications-empty"_s);
}

/// A new rule for a site, added from the strip above the lists. A rule without an id is added at each save, so a
/// lost answer sent again would add it twice.
constexpr QStringView kSweptSite = u"jeux.example";

// Counts in the sandbox's books and not on the screen, so a rule stored twice gives 2 whatever the
// strip shows.
int sweptRules(Driver& app) {
    int rules = 0;
    for (const auto& rule : app.sandbox().state<sandbox::SanctionBooks>().byWorkspace[app.workspaceId()].websiteRules)
        rules += rule["domain_pattern"] == kSweptSite.toString() ? 1 : 0;
    return rules;
}

/// Once the strip shows the rule, nobody adds it again.
void addSweptRule(Driver& app) {
    // The separator after the domain ties the match to a rule's chip; the bare domain could also
    // stand in a list or a form field.
    if (app.showsPart(u"jeux.example · ")) return;
    sendSweptForm(app, {.dialog = u"tempi-site-rule-dialog"_s,
                        .opener = u"Ajouter un site"_s,
                        .fields = {{u"tempi-site-rule-domain"_s, kSweptSite.toString()},
                                   {u"tempi-site-rule-amount"_s, u"2 500"_s}},
                        .send = u"tempi-site-rule-save"_s,
                        .check = u"tempi-site-rule-write-check"_s});
}

// The bool exists so that the call runs during static initialisation. GoogleTest asks for the
// parameters of the sweep suite later, once such journeys are registered.
[[maybe_unused]] const bool kWebsiteRuleSwept = sweepJourney(
    "WebsiteSanctionRuleSave",
    {.options = {.members = 4},
     .prepare =
         [](Driver& app) {
             app.signInAs(Account::owner);
             wait(app.viewModel()->applyFilters({}, {}));
             app.openSection(appsDomains);
             app.waitFor(u"Ajouter un site", 20s);
         },
     .act = addSweptRule,
     .recover =
         [](Driver& app) {
             if (app.shows(u"Recharger les sites configurés")) app.tap(u"Recharger les sites configurés");
             advance(2s);
         },
     .screen = u"tempi-site-rules"_s,
     .write = SweptWrite{.timesApplied = sweptRules,
                         .announced =
                             [](Driver& app) {
                                 return app.showsPart(u"jeux.example · Domaine absolu · 10 s · 2 500 FCFA");
                             }},
     // The section's polls and pictures make many requests: each mishap is swept on three cores.
     .parts = 3});

} // namespace
} // namespace tempi
