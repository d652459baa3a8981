/*
 * Drives the performance page through a simulated user and compares what the screen says with
 * figures worked out from the sandbox's own members and activity. The fixture signs the owner in,
 * its helpers lead to the detailed table and compute the expected rows, and the tests then change
 * filters, spoil named requests and let the program's clock run. Checks look at three places: the
 * texts on show, the number and parameters of the requests, and the state the sandbox holds. A
 * fault meant for the first read of the month has to be set before the page is opened. The sweep
 * at the end stands apart from the fixture and prepares a driver of its own.
 */
#include "core/numbers.h"
#include "domain/performance/tempi_v32e_formatters.h"
#include "sandbox/company/calendar.h"
#include "sandbox/company/figures.h"
#include "sandbox/procedures/month_display.h"
#include "support/app/driver.h"
#include "support/app/fault_sweep.h"
#include "support/ui/failed_writes.h"

namespace tempi {
namespace {

// One name serves to spoil a request, to count it and to read its last parameters, so the three
// speak of the same call.
constexpr const char* kMonth = "rpc_performance_month_display_cached_v1";
constexpr const char* kSavePolicy = "rpc_upsert_performance_month_policy_r33j";
constexpr QStringView kTable = u"tempi-performance-table";
constexpr QStringView kPending = u"tempi-performance-pending";
constexpr QStringView kUnavailable = u"tempi-performance-unavailable";

struct Performance : testing::Test {
    // Runs before each test body, on a fresh fixture; a test for another account has to log out
    // first.
    Performance() { app.signInAs(Account::owner); }

    /// The whole workspace, without the demo's cold members unless a test asks for them.
    void open(bool demo = false) {
        // Set before the page asks for the month, so that the first answer already follows it. The
        // flag is on unless cleared: the loading pictures below leave it alone and still meet
        // waiting members.
        app.sandbox().state<sandbox::MonthDisplayState>().demo = demo;
        // An owner starts on their own data.
        wait(app.viewModel()->applyFilters({}, {}));
        app.openSection(TempiUnifiedSection::performance);
        app.tap(u"Tableau détaillé");
        // A fatal assertion leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(app.waitFor(kTable));
    }

    // An empty team id means no team filter. The pointers reach into the sandbox's own list, in
    // its order, and hold only as long as that list is not resized.
    QList<const sandbox::Member*> members(const QString& teamId = {}) const {
        QList<const sandbox::Member*> found;
        for (const sandbox::Member& member : app.company().members)
            if (member.workspaceId == app.workspaceId() && (teamId.isEmpty() || member.teamId == teamId))
                found.append(&member);
        return found;
    }

    /// As the table writes the member's productive time this month.
    QString productiveText(const sandbox::Member& member) const {
        // Follows the range active at the time of the call, so a text wanted for an earlier month
        // must be taken before the range changes.
        const QDate month = app.viewModel()->activeRange().start;
        const QString zone = app.company().workspaces.front().timezone;
        // The range is widened to its whole month: one from 2 to 8 February 2026 is totalled from
        // the 1st to the 28th, as the table does.
        const auto span = sandbox::spanOf(startOfMonth(month), endOfMonth(month), zone);
        return performance::tempiFormatDuration(sandbox::totalsOf(app.company().activity(member, span)).productive);
    }

    // Pass everyone the page is filtered to, not a sample, because the size of the list is
    // compared with the total row: twelve members must give "Ensemble · 12 agents".
    void expectRowsOf(const QList<const sandbox::Member*>& shown) {
        for (const sandbox::Member* member : shown) {
            // Names the member in any failure of this round, which the bare expectations would not
            // tell.
            SCOPED_TRACE(member->displayName().toStdString());
            EXPECT_TRUE(app.shows(member->displayName()));
            // Provisional while a fraud signal awaits its decision.
            const QString productive = productiveText(*member);
            EXPECT_TRUE(app.shows(productive) || app.shows(productive + u" *"));
        }
        EXPECT_TRUE(app.shows(u"Ensemble · %1 agents"_s.arg(shown.size())));
    }

    /// What the control says once the pointer rests on it.
    QString tooltipOf(QStringView control) {
        // Leaving for the corner first makes the hover a new arrival even if the pointer already
        // rests on the control, as when the export is asked twice.
        app.moveTo({1, 1});
        app.hover(control);
        advance(1s);
        // Gives an empty string when no tooltip is on show, so a missing one fails the caller's
        // comparison instead of reading past the list.
        return app.texts(u"tempi-tooltip").value(0);
    }

    // The counts written in the tests rest on this number: 12 agents, 11 once one is left out,
    // 11/12 calculated. The second workspace's four members are not among them.
    Driver app{{.members = 12}};
};

TEST_F(Performance, TheMonthMatchesTheSandboxForTheWorkspaceAndForATeam) {
    open();
    expectRowsOf(members());

    const QString teamId = app.company().members[0].teamId;
    wait(app.viewModel()->applyFilters(teamId, {}));
    advance(1s);
    // Another team is another ranking, which opens on itself.
    app.tap(u"Tableau détaillé");
    // Waits for the team's own total, since a table alone could not tell the team's ranking from
    // the one shown before.
    ASSERT_TRUE(app.waitFor(u"Ensemble · %1 agents"_s.arg(members(teamId).size())));
    expectRowsOf(members(teamId));
    for (const sandbox::Member* other : members())
        if (other->teamId != teamId) EXPECT_FALSE(app.shows(other->displayName()));
}

TEST_F(Performance, MembersWithoutACalculationWaitThenFillInOrSayWhy) {
    // Set before opening, so that the first read is slowed too and the waiting state lasts long
    // enough to be seen.
    app.faults().delay(kMonth, 2s).always();
    open(true);
    // The first page holds a stale member, which is kept, and one not calculated, who waits.
    ASSERT_TRUE(app.waitFor(kPending));
    EXPECT_TRUE(app.shows(u"En attente"));

    // Four reads of two seconds take eight even one after another, well within the twenty allowed.
    ASSERT_TRUE(app.waitFor(kUnavailable, 20s));
    EXPECT_FALSE(app.shows(kPending));
    EXPECT_TRUE(app.showsPart(u"1 calcul(s) indisponible(s) : Calcul à relancer (1)."));
    // One of the twelve stays without a calculation: 12 - 1 = 11. The four requests counted next
    // are one for the month, two for the cold members and one for the month again.
    EXPECT_TRUE(app.shows(u"Partiel · 11/12 calculés"));
    // The month was read, each cold member alone, then the month again.
    EXPECT_EQ(app.requestCount(kMonth), 4);
    // A partial month is not a failure: no dialog.
    EXPECT_FALSE(app.shows(u"Calcul du mois indisponible"));
    const auto& warmed = app.sandbox().state<sandbox::MonthDisplayState>().warmed;
    // Of the two cold members read alone, one is now calculated; the other is the one reported as
    // unavailable.
    EXPECT_EQ(warmed.size(), 1);
}

TEST_F(Performance, AMonthThatCannotBeShownSaysWhyAndIsRetried) {
    // PostgreSQL's code for a cancelled query, which the page must put into words as a calculation
    // stopped for taking too long.
    app.faults().fail(kMonth, "57014").always();
    // The steps of open() are repeated here because it insists on a table, and none comes while
    // the month fails.
    app.sandbox().state<sandbox::MonthDisplayState>().demo = false;
    wait(app.viewModel()->applyFilters({}, {}));
    app.openSection(TempiUnifiedSection::performance);
    app.tap(u"Tableau détaillé");
    const QString reason = u"Le serveur a mis plus de 8 secondes à calculer le mois et a arrêté la demande. "
                           u"Actualisez : les membres sont recalculés un par un."_s;
    ASSERT_TRUE(app.waitFor(u"Calcul du mois indisponible"));
    // Once in the dialog and once on the page behind it, which is why the reason is still there
    // after the dialog closes.
    EXPECT_EQ(app.count(reason), 2);
    app.tap(u"Fermer");
    EXPECT_TRUE(app.shows(u"Chargement impossible."));
    // No month was read before the failure, so the page must not claim that earlier figures
    // remain.
    EXPECT_FALSE(app.showsPart(u"restent affichées"));
    EXPECT_FALSE(app.shows(u"Calcul du mois indisponible"));
    EXPECT_TRUE(app.shows(reason));

    // The fault holds for every read until cleared; left in place, it would spoil the retry as
    // well.
    app.faults().clear();
    app.tap(u"Voir la raison");
    app.tap(u"Actualiser");
    ASSERT_TRUE(app.waitFor(kTable));
    EXPECT_TRUE(app.shows(u"Ensemble · 12 agents"));
}

TEST_F(Performance, ColumnsAreChosenTransposedAndExpanded) {
    open();
    app.tap(u"tempi-performance-columns");
    // Clearing every choice does not empty the table: the monthly note and the paid overtime
    // remain without being chosen.
    app.tap(u"Tout désélectionner");
    app.tap(u"Appliquer");
    EXPECT_FALSE(app.shows(u"Efficacité"));
    EXPECT_TRUE(app.shows(u"Note mensuelle"));
    EXPECT_TRUE(app.shows(u"Heures sup. payées"));

    // A heading says that a right click on it chooses the columns too.
    app.hover(u"Note mensuelle");
    advance(1s);
    // The hint is the last line of the tooltip, after the heading's own explanation.
    EXPECT_TRUE(app.texts(u"tempi-tooltip").value(0).endsWith(u"\nClic droit : choisir les colonnes."));
    app.secondaryTap(u"Note mensuelle");
    app.tap(u"Salaire");
    app.tap(u"Appliquer");
    EXPECT_TRUE(app.shows(u"% payé"));
    EXPECT_FALSE(app.shows(u"Productif"));

    app.tap(u"Rapport ventes");
    EXPECT_TRUE(app.shows(u"Prime vente"));

    // Swapping rows and columns keeps the choice made above, so the paid percentage is still
    // there, now as a row.
    app.tap(u"tempi-matrix-agents-columns");
    EXPECT_TRUE(app.shows(u"Indicateur"));
    EXPECT_TRUE(app.shows(u"% payé"));

    // "Productif" was left out of the page's columns above, so the single one counted next can
    // only belong to the expanded table.
    app.tap(u"tempi-performance-expand");
    ASSERT_TRUE(app.shows(u"Performance mensuelle"));
    // A new table: the default columns, agents as rows.
    EXPECT_EQ(app.count(u"Productif"), 1);
    app.tap(u"Fermer");
    EXPECT_FALSE(app.shows(u"Performance mensuelle"));
}

TEST_F(Performance, AgentsAsColumnsAreHeadedByTheirCodeWhichOpensTheirMonth) {
    sandbox::Member& coded = app.company().members[0];
    // Shown as "AG-7": the spaces around the code are dropped and its letters raised. The member
    // whose code is emptied is headed by their name instead.
    coded.agentCode = u"  ag-7 "_s;
    sandbox::Member& uncoded = app.company().members[2];
    uncoded.agentCode.clear();
    open();
    app.tap(u"tempi-matrix-agents-columns");
    EXPECT_TRUE(app.shows(u"Indicateur"));
    EXPECT_FALSE(app.shows(u"Rubrique"));
    // Neither the agent's name nor the detail column is a row of figures.
    EXPECT_FALSE(app.shows(u"Agent"));
    EXPECT_FALSE(app.shows(u"Détail"));
    EXPECT_TRUE(app.shows(uncoded.displayName()));
    ASSERT_TRUE(app.shows(u"AG-7"));
    EXPECT_FALSE(app.shows(coded.displayName()));

    app.hover(u"AG-7");
    advance(1s);
    EXPECT_THAT(app.texts(u"tempi-tooltip"), testing::ElementsAre(coded.displayName()));
    // A figure does nothing; its agent's heading opens the month.
    const QRect heading = app.bounds(u"AG-7");
    const QRect note = app.bounds(u"Note mensuelle");
    // The heading's x and the row label's y meet on that agent's monthly note, a cell found
    // without knowing its name.
    app.clickAt({heading.center().x(), note.center().y()});
    EXPECT_FALSE(app.shows(u"tempi-performance-details"));
    app.tap(u"AG-7");
    EXPECT_TRUE(app.waitFor(u"tempi-performance-details"));
}

TEST_F(Performance, AnAgentAndThenTheOwnersAreLeftOutOfTheTotalsAndBack) {
    // The owner's own profile, which only they see.
    app.company().members[1].roleCode = u"owner"_s;
    open();
    const QString agent = app.company().members[0].displayName();
    app.secondaryTap(agent);
    app.tap(u"Désactiver de la performance");
    EXPECT_TRUE(app.shows(u"Ensemble · 11 agents"));
    // Brought back before the owner is left out, so that each exclusion is counted alone: 12 - 1 =
    // 11 both times, not 10 for the two together.
    app.secondaryTap(agent);
    app.tap(u"Réactiver dans la performance");
    EXPECT_TRUE(app.shows(u"Ensemble · 12 agents"));

    // The control is found by its wording, which changes with its state, so the way back taps the
    // other label.
    app.tap(u"Propriétaire inclus");
    EXPECT_TRUE(app.shows(u"Propriétaire exclu"));
    EXPECT_TRUE(app.shows(u"Ensemble · 11 agents"));
    app.tap(u"Propriétaire exclu");
    EXPECT_TRUE(app.shows(u"Ensemble · 12 agents"));
}

TEST_F(Performance, AnotherMonthOrWorkspaceMidLoadNeverShowsTheEarlierRows) {
    open();
    // Read while March is still the active range, which productiveText follows.
    const QString march = productiveText(*members().front());
    app.faults().delay(kMonth, 3s);
    app.viewModel()->setCustomRange({QDate(2026, 2, 2), QDate(2026, 2, 8)});
    // One second into a three-second delay: the filters have taken effect but the answer has not
    // come.
    advance(1s);
    app.tap(u"Tableau détaillé");
    // While February loads, March's rows are gone.
    EXPECT_TRUE(app.shows(u"Calcul du mois…"));
    EXPECT_FALSE(app.shows(members().front()->displayName()));
    ASSERT_TRUE(app.waitFor(u"Ensemble · 12 agents"));
    expectRowsOf(members());
    // The range begins on the 2nd, yet the request names the first day of its month.
    EXPECT_EQ(app.lastParameters(kMonth)["p_month"], "2026-02-01");

    // The same while the other workspace loads, whose members are others.
    const QString other = app.company().workspaces[1].id;
    // Set again, as the earlier delay was meant for February's read.
    app.faults().delay(kMonth, 3s);
    wait(app.viewModel()->setSelectedWorkspaceId(other));
    advance(1s);
    app.tap(u"Tableau détaillé");
    EXPECT_FALSE(app.shows(members().front()->displayName()));
    ASSERT_TRUE(app.waitFor(u"Ensemble · 4 agents"));
    EXPECT_EQ(app.lastParameters(kMonth)["p_workspace_id"], other);
    EXPECT_FALSE(app.shows(members().front()->displayName()));
    EXPECT_NE(march, QString());
}

TEST_F(Performance, ThePolicyIsSavedAndReadBack) {
    open();
    // 25 is above the limit of 20, so the page refuses it by itself and no save is sent; 16, typed
    // next, lies within it.
    app.fill(u"tempi-policy-threshold", u"25"_s);
    app.tap(u"tempi-policy-save");
    EXPECT_TRUE(app.shows(u"Plafond positif requis et seuil normal supérieur à 1, au plus 20."));
    EXPECT_EQ(app.requestCount(kSavePolicy), 0);

    app.fill(u"tempi-policy-threshold", u"16"_s);
    app.tap(u"tempi-policy-save");
    ASSERT_TRUE(app.waitFor(u"Seuils de performance enregistrés."));
    EXPECT_EQ(app.company().workspaces.front().thresholdNote, 16);

    // After a restart the field can only be filled from a read, not from what was typed before.
    app.restart();
    app.openSection(TempiUnifiedSection::performance);
    app.tap(u"Tableau détaillé");
    ASSERT_TRUE(app.waitFor(kTable));
    EXPECT_TRUE(app.texts(u"tempi-policy-threshold").contains(u"16"_s))
        << app.texts(u"tempi-policy-threshold").join(u" | ").toStdString();
}

// Each failure is named by its cause and the typed threshold stays; a lost answer is checked against the stored policy.
TEST_F(Performance, APolicySaveThatFailsSaysWhyAndALostAnswerIsReadAgain) {
    constexpr auto kReadPolicy = "rpc_get_performance_month_policy_r32e";
    open();
    app.fill(u"tempi-policy-threshold", u"17,5"_s);
    const QString notApplied = u"La réponse du serveur s’est perdue, et une nouvelle lecture montre que "
                               u"l’enregistrement des seuils n’a pas été appliqué. Vous pouvez réessayer."_s;
    // Each pair joins a fault with the words the save must then show; the last function checks
    // that the typed 17,5 is still in its field and was not stored.
    sendUnderEachFailure(
        app, u"tempi-policy-save",
        {{[&] { app.faults().fail(kSavePolicy, "42501"); },
          u"Refusé : l’enregistrement des seuils, votre compte n’a pas ce droit dans cet espace."_s},
         {[&] { app.faults().fail(kSavePolicy, "503", "unavailable", 503); },
          u"Service indisponible : l’enregistrement des seuils n’a pas été pris en compte. Réessayez dans un "
          u"instant."_s},
         {[&] { app.faults().fail(kSavePolicy, "22023", "invalid"); },
          u"Refusé : l’enregistrement des seuils, une valeur saisie n’est pas valide. Corrigez-la puis réessayez."_s},
         {[&] { app.faults().drop(kSavePolicy); }, notApplied},
         {[&] {
              // Both the save and the read that would check it fail, so the page cannot tell what
              // happened. This case stays last, because the check tapped below starts from its
              // unconfirmed state.
              app.faults().drop(kSavePolicy);
              app.faults().fail(kReadPolicy, "503", "unavailable", 503);
          },
          u"L’enregistrement des seuils n’est pas confirmé : la réponse du serveur s’est perdue. Actualisez pour "
          u"vérifier avant de réessayer ; rien ne sera renvoyé automatiquement."_s}},
        [&] {
            EXPECT_TRUE(app.texts(u"tempi-policy-threshold").contains(u"17,5"_s));
            EXPECT_NE(app.company().workspaces.front().thresholdNote, 17.5);
        });
    // Left unconfirmed, nothing is sent until a read tells: that read finds the policy absent, and it may be sent.
    const int sent = app.requestCount(kSavePolicy);
    // Checking only reads: the save's fault was a lost request, so the policy is found absent, and
    // the count taken above must not move.
    app.tap(u"tempi-policy-write-check");
    ASSERT_TRUE(app.waitFor(notApplied));

    // Applied, and its answer lost or unreadable: the stored policy tells, and it is not sent again.
    const std::pair<std::function<void()>, double> lost[] = {{[&] { app.faults().loseAnswer(kSavePolicy); }, 17.5},
                                                             {[&] { app.faults().garble(kSavePolicy); }, 16.5}};
    // The two thresholds differ, so the value stored in the first round cannot satisfy the second.
    for (const auto& [lose, threshold] : lost) {
        app.fill(u"tempi-policy-threshold", frenchTyped(threshold, 1));
        lose();
        app.tap(u"tempi-policy-save");
        EXPECT_TRUE(app.waitFor(u"Seuils de performance enregistrés.", 1min));
        EXPECT_EQ(app.company().workspaces.front().thresholdNote, threshold);
        // Lets time pass between rounds, since the success words awaited are the same in both.
        advance(5s);
    }
    // One save for each of the two thresholds; a third would mean that an applied policy had been
    // sent again.
    EXPECT_EQ(app.requestCount(kSavePolicy), sent + 2);
}

TEST_F(Performance, AManagerReadsTheMonthWithoutManagingIt) {
    app.logOut();
    app.signInAs(Account::teamManager);
    app.openSection(TempiUnifiedSection::performance);
    app.tap(u"Tableau détaillé");
    ASSERT_TRUE(app.waitFor(kTable));
    EXPECT_FALSE(app.shows(u"tempi-policy-save"));
    EXPECT_FALSE(app.shows(u"Rapport ventes"));
    // The threshold can be read as text although the button that saves it is absent.
    EXPECT_TRUE(app.showsPart(u"Seuil normal"));
    app.secondaryTap(app.company().members[0].displayName());
    EXPECT_FALSE(app.shows(u"Désactiver de la performance"));
    EXPECT_EQ(tooltipOf(u"tempi-performance-csv"), u"Export CSV réservé aux propriétaires de l’espace.");
}

TEST_F(Performance, TheExportSaysWhyItCannotBePressed) {
    app.sandbox().state<sandbox::MonthDisplayState>().demo = false;
    wait(app.viewModel()->applyFilters({}, {}));
    app.openSection(TempiUnifiedSection::performance);
    // The section opens on the comparison of teams, where there is no detailed table to export
    // yet.
    ASSERT_TRUE(app.waitFor(u"Comparaison par équipe"));
    EXPECT_EQ(tooltipOf(u"tempi-performance-csv"), u"Export CSV : ouvrez le tableau détaillé du mois.");
    app.tap(u"Tableau détaillé");
    ASSERT_TRUE(app.waitFor(u"Ensemble · 12 agents"));
    EXPECT_EQ(tooltipOf(u"tempi-performance-csv"), u"Exporter le CSV du mois sélectionné");
}

TEST_F(Performance, WholePartialFailedAndTransposedPicture) {
    open(true);
    // Waits for the end of the filling in, so that the picture does not depend on how far it had
    // got.
    ASSERT_TRUE(app.waitFor(kUnavailable, 20s));
    takePictures(app, u"performance-partial"_s);
    app.tap(u"tempi-matrix-agents-columns");
    takePictures(app, u"performance-transposed"_s);
    app.tap(u"tempi-performance-expand");
    takePictures(app, u"performance-expanded"_s);
    app.tap(u"Fermer");
    // Closing the expanded table returns to the page, still transposed, so the narrow picture has
    // agents as columns.
    app.resize({600, 800});
    takePictures(app, u"performance-600"_s);
}

TEST_F(Performance, FillingInAndFailedPicture) {
    // Slow enough for both states to be caught in turn: first the whole month loading, then single
    // members still waiting.
    app.faults().delay(kMonth, 5s).always();
    wait(app.viewModel()->applyFilters({}, {}));
    app.openSection(TempiUnifiedSection::performance);
    app.tap(u"Tableau détaillé");
    ASSERT_TRUE(app.waitFor(u"Calcul du mois…"));
    takePictures(app, u"performance-loading"_s);
    ASSERT_TRUE(app.waitFor(kPending, 20s));
    takePictures(app, u"performance-filling"_s);

    // The delay is lifted before the refusal is set, and the restart makes the page read the month
    // afresh.
    app.faults().clear();
    app.faults().fail(kMonth, "42501").always();
    app.restart();
    app.tap(u"Tableau détaillé");
    ASSERT_TRUE(app.waitFor(u"Calcul du mois indisponible"));
    takePictures(app, u"performance-failed-dialog"_s);
    app.tap(u"Fermer");
    takePictures(app, u"performance-failed"_s);
}

/// The salary policy's normal threshold saved from the performance page. The policy is set, not added to: sent again,
/// it applies nothing new, so what counts is whether the backend holds it.
[[maybe_unused]] const bool kSalaryPolicySwept = sweepJourney(
    "SalaryPolicySave",
    {.options = {.members = 4},
     .prepare =
         [](Driver& app) {
             // The fixture's constructor plays no part here, so the account, the flag and the
             // filters are set again, on a workspace of four.
             app.signInAs(Account::owner);
             app.sandbox().state<sandbox::MonthDisplayState>().demo = false;
             wait(app.viewModel()->applyFilters({}, {}));
             app.openSection(TempiUnifiedSection::performance);
             app.tap(u"Tableau détaillé");
             app.waitFor(u"tempi-policy-save", 20s);
         },
     .act =
         [](Driver& app) {
             // A spoilt request may have kept the policy from loading. Nothing is then sent, and
             // the count of applied writes stays at zero.
             if (!app.shows(u"tempi-policy-save")) return;
             app.fill(u"tempi-policy-threshold", u"17,5"_s);
             app.tap(u"tempi-policy-save");
             advance(5s);
         },
     .recover = [](Driver&) { advance(2s); },
     .screen = u"tempi-salary-policy"_s,
     .write = SweptWrite{.successWords = u"Seuils de performance enregistrés."_s, .timesApplied = [](Driver& app) {
                             // 17.5 has an exact binary form, so plain equality is enough. A
                             // policy that is set can only be held or not, hence one or zero,
                             // however often it was sent.
                             return app.company().workspaces.front().thresholdNote == 17.5 ? 1 : 0;
                         }}});

} // namespace
} // namespace tempi
