/*
 * Exercises the sanctions page and its rule cards against a sandbox backend, in two ways. The
 * fixture tests act as the owner and compare what the page shows with a total summed from a
 * separate ledger read, with the requests sent or with the books the sandbox keeps; many first set
 * a fault on one procedure to see what the page says and whether it sends again. The last part
 * hands journeys to a sweep, each with a step to prepare, one to act, one to recover and, where
 * the write can be counted, a tally of how often it was applied. In both, the session, the filters
 * and the period are set before the page is opened.
 */
#include <QLineEdit>

#include "data/api/tempi_sanctions_api.h"
#include "domain/sanctions/tempi_sanction_labels.h"
#include "sandbox/company/figures.h"
#include "sandbox/procedures/sanction_ledger.h"
#include "support/app/fault_sweep.h"
#include "support/ui/failed_writes.h"

namespace tempi {
namespace {

// Ends on the 17th, not with the month. Dates picked in the tests, such as 10 March, have to lie
// within it to show in the totals.
const DateRange kMonth{QDate(2026, 3, 1), QDate(2026, 3, 17)};
constexpr auto kStatus = "rpc_set_attendance_sanction_status_r33n";
constexpr auto kLedger = "rpc_attendance_sanctions_ledger_v1";

/// The month's ledger as the backend gives it, read apart from the page.
QList<TempiAttendanceSanction> monthLedger(const Driver& app) {
    // Uses the app's own API client, so it needs a signed-in session and a known workspace. The
    // bounds are those of `kMonth` whatever period the page shows. A read that fails gives an
    // empty list, from which a total of zero follows.
    const auto read =
        wait(TempiSanctionsApi::fetchAttendanceSanctions(app.viewModel()->api(), {.workspaceId = app.workspaceId(),
                                                                                  .filter = u"custom"_s,
                                                                                  .start = kMonth.start,
                                                                                  .end = kMonth.end,
                                                                                  .ledgerOnly = true}));
    return read ? read->items : QList<TempiAttendanceSanction>{};
}

/// The sanctions page of `period` for everyone, once its header shows.
void openTheSanctions(Driver& app, DateRange period = kMonth) {
    // Empty team and member mean everyone. The filter and the period come before the section is
    // opened, so that the page already has them when it loads.
    wait(app.viewModel()->applyFilters({}, {}));
    app.viewModel()->setCustomRange(period);
    app.openSection(TempiUnifiedSection::sanctions);
    app.waitFor(u"tempi-sanctions-header");
}

/// On the sanctions page, the rules of `section` unfolded at `title`.
void showTheRules(Driver& app, QStringView section, QStringView title) {
    // The section is given time to replace the previous one before the title inside it is tapped,
    // and the unfolded card is given time to read its rules.
    app.tap(section);
    advance(1s);
    app.tap(title);
    advance(2s);
}

struct Sanctions : testing::Test {
    // Works in the constructor, where googletest's ASSERT macros cannot be used, so nothing is
    // checked here. `app` already exists at this point, since members are initialized before the
    // body runs. Filters and period are set but the page is not opened, which lets a test place a
    // fault or another filter first.
    Sanctions() {
        app.signInAs(Account::owner);
        wait(app.viewModel()->applyFilters({}, {}));
        app.viewModel()->setCustomRange(kMonth);
    }

    // An ASSERT that fails in here ends this helper alone, and the calling test goes on to its own
    // checks.
    void open() {
        app.openSection(TempiUnifiedSection::sanctions);
        ASSERT_TRUE(app.waitFor(u"tempi-sanctions-header"));
        advance(2s);
    }

    QList<TempiAttendanceSanction> ledger() const { return monthLedger(app); }

    // Builds the very text that the page should show, from the backend's rows. Rows that the page
    // hides and cancelled ones do not count: 1000 and 500 with the 500 cancelled give the text for
    // 1000. Without `keep`, whose empty function is tested before it is called, every remaining
    // row counts. Each call reads the ledger again, so keep the result when a value from before a
    // change is needed.
    QString totalOf(const std::function<bool(const TempiAttendanceSanction&)>& keep = {}) const {
        double sum = 0;
        for (const auto& row : ledger())
            if ((!keep || keep(row)) && tempiSanctionIsVisible(row) && !row.isCancelled) sum += row.amountFcfa;
        return u"Sanctions totales : "_s + tempiSanctionDeduction(sum);
    }

    // A dropdown is found by its whole current label, which includes the present choice. After
    // "Départs" is chosen, the way back therefore starts from "Type : Départs" and no longer from
    // "Type : Tous types".
    void choose(QStringView dropdown, QStringView option) {
        app.tap(dropdown);
        app.tap(option);
        advance(1s);
    }

    /// The ledger's lateness alone, day by day.
    void showTheLatenessByDay() {
        // Expects the type filter to be unset still, because it looks for the dropdown under that
        // label.
        choose(u"Type : Tous types", u"Retards");
        app.tap(u"Historique journalier");
        advance(1s);
    }

    /// Tall enough that the lists below the table are in sight.
    Driver app{{.size = {1400, 2400}}};
};

TEST_F(Sanctions, TotalsMatchTheBackendForTheWorkspaceATeamAndAMember) {
    open();
    EXPECT_TRUE(app.shows(totalOf())) << app.texts(u"tempi-sanction-kpis").join(u" | ").toStdString();

    const auto& team = app.company().teams.front();
    // Ledger rows are matched by agent profile and not by team here, so the team's members are
    // collected first.
    QSet<QString> inTeam;
    for (const auto& member : app.company().members)
        if (member.teamId == team.id) inTeam.insert(member.agentProfileId);
    wait(app.viewModel()->applyFilters(team.id, {}));
    advance(3s);
    // The expected text is computed once, before the wait starts; only the page is looked at again
    // during the ten seconds.
    EXPECT_TRUE(app.waitFor(totalOf([&](const auto& row) { return inTeam.contains(row.agentProfileId); }), 10s));

    const auto& member = app.company().members.front();
    // The filter takes the user's id while the rows carry the agent profile's, so the same member
    // is named by two different ids here.
    wait(app.viewModel()->applyFilters({}, member.userUid));
    advance(3s);
    EXPECT_TRUE(
        app.waitFor(totalOf([&](const auto& row) { return row.agentProfileId == member.agentProfileId; }), 10s));
}

// A change of the planning applies to the days to come: the month's past keeps its sanctions and their total.
TEST_F(Sanctions, ARestDayTurnedIntoWorkLeavesThePastSanctionsAsTheyWere) {
    open();
    const QString before = totalOf();
    ASSERT_TRUE(app.shows(before));

    const auto& company = app.company();
    // The week that the planning shows, that of the period's first day.
    const int week = company.workspaces.front().weekNumber(kMonth.start);
    // Asks for the rest day in every week of the rotation, so that the cell tapped below is a rest
    // whichever week the planning shows. Index 0 is the first day of the week and index 6 the
    // seventh.
    const auto rests = [&](const sandbox::Member& member) {
        return member.workspaceId == app.workspaceId() && std::ranges::all_of(member.rotation, [](const auto& days) {
                   return days[6].kind == sandbox::ShiftKind::rest && days[0].kind == sandbox::ShiftKind::day;
               });
    };
    const auto worker = std::ranges::find_if(company.members, rests);
    // The iterator is dereferenced from here on, so the test must stop when nobody fits.
    ASSERT_NE(worker, company.members.end());
    app.openSection(TempiUnifiedSection::planning);
    ASSERT_TRUE(app.waitFor(u"tempi-planning-row"));
    app.tap(u"tempi-planning-cell-%1-%2-7"_s.arg(worker->agentProfileId).arg(week));
    advance(3s);
    ASSERT_EQ(app.requestCount("rpc_upsert_team_schedule_cells_v16u"), 1);
    // `company` is a reference into the sandbox and the iterator points at the member in it, so
    // this reads the planning as the write left it. Without this check, a tap that changed nothing
    // would let the unchanged total below pass.
    ASSERT_NE(worker->rotation[size_t(week - 1)][6].kind, sandbox::ShiftKind::rest);

    app.openSection(TempiUnifiedSection::sanctions);
    ASSERT_TRUE(app.waitFor(u"tempi-sanctions-header"));
    // Forces a new read, so that the page's total is not simply the one it held before the
    // planning changed.
    app.tap(u"tempi-sanctions-refresh");
    advance(2s);
    // Checked on both sides: first that the backend still gives the same total, then that the page
    // shows it.
    EXPECT_EQ(totalOf(), before);
    EXPECT_TRUE(app.shows(before));
}

TEST_F(Sanctions, EachFilterNarrowsTheLedgerAndTheChoicesSurviveARestart) {
    open();
    const QString all = totalOf();
    choose(u"Type : Tous types", u"Départs");
    EXPECT_TRUE(app.shows(totalOf([](const auto& row) { return row.type == u"early_departure"; })));
    choose(u"Type : Départs", u"Tous types");
    choose(u"Statut : Tous statuts", u"Validées");
    // The "Validées" choice covers two cases, rows that are applied and rows whose status is
    // validated, so the expected total has to accept either.
    EXPECT_TRUE(app.shows(totalOf([](const auto& row) { return row.isApplied || row.status == u"validated"; })));
    choose(u"Statut : Validées", u"Tous statuts");
    // Both filters are back at their widest here, which shows that undoing a choice restores the
    // full total.
    EXPECT_TRUE(app.shows(all));

    const auto& member = app.company().members.front();
    app.tap(u"Rechercher un agent");
    app.type(member.agentCode);
    advance(1s);
    // Repeats the search as the page is expected to do it: without regard to case, and anywhere in
    // the code or in the label. A row without a code is compared as an empty text, so that only
    // its label can match.
    const auto byCode = [&](const TempiAttendanceSanction& row) {
        return row.agentCode.value_or(QString()).toLower().contains(member.agentCode.toLower()) ||
               row.displayLabel.toLower().contains(member.agentCode.toLower());
    };
    EXPECT_TRUE(app.shows(totalOf(byCode)));
    // Chosen last before the restart, so that three choices have to come back: the type, the daily
    // view and the text searched.
    showTheLatenessByDay();

    app.restart();
    // The filters and the period are set again by the test itself; what is under test is what
    // comes back without being set.
    wait(app.viewModel()->applyFilters({}, {}));
    app.viewModel()->setCustomRange(kMonth);
    open();
    EXPECT_TRUE(app.shows(u"Type : Retards"));
    EXPECT_TRUE(app.shows(u"Historique journalier"));
    EXPECT_TRUE(app.holdsTyped(member.agentCode));
    EXPECT_TRUE(app.shows(totalOf([&](const auto& row) { return byCode(row) && row.type == u"lateness"; })));

    // Closing the search must lift the search alone. The total grows back to all lateness, not to
    // all types.
    app.tap(u"Fermer la recherche");
    advance(1s);
    EXPECT_FALSE(app.shows(u"tempi-sanctions-search"));
    EXPECT_TRUE(app.shows(totalOf([](const auto& row) { return row.type == u"lateness"; })));
}

TEST_F(Sanctions, AuthorizingAndRestoringChangeTheLedgerAfterItsReload) {
    open();
    showTheLatenessByDay();
    // Counted once the view is set up, so that only a read made after the write can raise it.
    const int reads = app.requestCount(kLedger);

    app.tap(u"Annuler le retard");
    app.tap(u"Confirmer");
    advance(2s);
    EXPECT_EQ(app.lastParameters(kStatus)["p_status"].text(), u"cancelled"_s);
    // The page must have read the ledger again, not merely altered the row it holds.
    EXPECT_GT(app.requestCount(kLedger), reads);
    const auto lateness = [](const auto& row) { return row.type == u"lateness"; };
    EXPECT_TRUE(app.shows(totalOf(lateness)));
    EXPECT_TRUE(app.shows(u"Rétablir"));

    app.tap(u"Rétablir");
    EXPECT_TRUE(app.shows(u"Rétablir cette sanction ?"));
    // The confirmation's button bears the same words as the row's, so this second tap on
    // "Rétablir" is the one that confirms the question.
    app.tap(u"Rétablir");
    advance(2s);
    // Restoring is a write to the same procedure as cancelling: it sets the status back to draft
    // and carries a reason that names the type.
    EXPECT_EQ(app.lastParameters(kStatus)["p_status"].text(), u"draft"_s);
    EXPECT_EQ(app.lastParameters(kStatus)["p_reason"].text(), u"Sanction rétablie par le responsable : retard"_s);
    EXPECT_TRUE(app.shows(totalOf(lateness)));
}

TEST_F(Sanctions, ARefusedWriteSaysSoAndChangesNothing) {
    open();
    const QString before = totalOf();
    app.tap(u"Historique journalier");
    advance(1s);
    // 42501 is PostgreSQL's code for insufficient privilege, which the page has to tell as a
    // refusal and not as an outage.
    app.faults().fail(kStatus, "42501");
    app.tap(u"Annuler le retard");
    app.tap(u"Confirmer");
    advance(1s);
    EXPECT_TRUE(app.shows(u"Refusé : l’annulation de la sanction, votre compte n’a pas ce droit dans cet espace."));
    EXPECT_TRUE(app.shows(before));
    // The backend is read again too: an unchanged page alone would not show that nothing was
    // written.
    EXPECT_EQ(totalOf(), before);
}

TEST_F(Sanctions, AnAuthorizationWhoseAnswerWasLostIsReadAgainAndSaidUnconfirmed) {
    open();
    showTheLatenessByDay();
    const int reads = app.requestCount(kLedger);
    // The write is applied and only its answer is lost. That is why "Rétablir" is expected below
    // although the page says that the cancellation is not confirmed.
    app.faults().loseAnswer(kStatus);
    app.tap(u"Annuler le retard");
    app.tap(u"Confirmer");
    advance(2s);
    EXPECT_TRUE(app.shows(u"L’annulation de la sanction n’est pas confirmée : la réponse du serveur s’est perdue. La "
                          u"page a été relue : vérifiez ce qu’elle montre avant de réessayer."));
    EXPECT_GT(app.requestCount(kLedger), reads);
    EXPECT_TRUE(app.shows(u"Rétablir"));
    EXPECT_FALSE(app.showsPart(u"n'a pas abouti"));
}

TEST_F(Sanctions, AManualSanctionIsAddedToTheLedger) {
    open();
    app.tap(u"Ajouter une sanction");
    ASSERT_TRUE(app.waitFor(u"tempi-manual-sanction"));
    const QString before = totalOf();
    app.tap(u"Changer");
    // One month back and one forward ends on the month the calendar started from, so the day
    // tapped next is found only if both moves worked.
    app.tap(u"Mois précédent");
    app.tap(u"Mois suivant");
    app.tap(u"tempi-day-2026-03-10");
    EXPECT_TRUE(app.shows(u"10/03/2026"));
    // Typed the French way, with a space between thousands and a decimal comma. The request must
    // carry the number 2500.5.
    app.fill(u"Montant FCFA", u"2 500,5"_s);
    app.fill(u"Raison", u"Matériel perdu"_s);
    app.tap(u"Enregistrer");
    advance(2s);
    EXPECT_FALSE(app.shows(u"tempi-manual-sanction"));
    const Json sent = app.lastParameters("rpc_upsert_manual_sanction");
    EXPECT_EQ(sent["p_amount_fcfa"].real(), 2500.5);
    EXPECT_EQ(sent["p_sanction_type"].text(), u"manual"_s);
    EXPECT_EQ(sent["p_status"].text(), u"validated"_s);
    EXPECT_EQ(sent["p_sanction_date"].text(), u"2026-03-10"_s);
    EXPECT_FALSE(sent["p_agent_profile_id"].text().isEmpty());
    // The change is checked first, since a page that equals the backend would also pass if the
    // sanction had not been added.
    EXPECT_NE(totalOf(), before);
    EXPECT_TRUE(app.shows(totalOf()));
}

TEST_F(Sanctions, AManualSanctionNeedsAnAmountAboveZeroAndAReasonAndSaysSoAtTheField) {
    open();
    app.tap(u"Ajouter une sanction");
    // Zero, a negative number, a word and nothing at all must each be refused. The reason is valid
    // throughout, so the amount is the only thing that can hold the form back.
    for (const QString& amount : {u"0"_s, u"-5"_s, u"abc"_s, QString()}) {
        app.fill(u"Montant FCFA", amount);
        app.fill(u"Raison", u"Une raison"_s);
        app.tap(u"Enregistrer");
        advance(1s);
        EXPECT_TRUE(app.shows(u"tempi-manual-sanction")) << amount.toStdString();
        EXPECT_TRUE(app.shows(u"Saisissez un montant supérieur à 0, par exemple 2 500.")) << amount.toStdString();
    }
    app.fill(u"Montant FCFA", u"100"_s);
    // The other way round: the amount is right and the reason is made of spaces, which must count
    // as none. The message at the amount has to go once that field is right.
    app.fill(u"Raison", u"   "_s);
    app.tap(u"Enregistrer");
    advance(1s);
    EXPECT_TRUE(app.shows(u"tempi-manual-sanction"));
    EXPECT_FALSE(app.shows(u"Saisissez un montant supérieur à 0, par exemple 2 500."));
    EXPECT_TRUE(app.shows(u"Indiquez la raison de la sanction."));
    // Counts over the whole test, so none of the five refused attempts may have reached the
    // backend.
    EXPECT_EQ(app.requestCount("rpc_upsert_manual_sanction"), 0);
}

// Looks for the reason through the books of every workspace and adds one for each match. Tests
// pass a reason of their own so that their sanction alone is counted: 1 means added once, 2 that
// it was sent and applied twice.
int manualSanctionsFor(Driver& app, const QString& reason) {
    int found = 0;
    for (const auto& [workspace, book] : app.sandbox().state<sandbox::SanctionBooks>().byWorkspace)
        for (const auto& sanction : book.manualSanctions) found += sanction["reason"] == Json(reason);
    return found;
}

TEST_F(Sanctions, AManualSanctionStaysOpenUntilAddedAndALostAnswerIsFoundNotAddedTwice) {
    constexpr auto kManual = "rpc_upsert_manual_sanction";
    open();
    // Stops after the send and leaves the dialog as it is, because each case below expects a
    // different outcome. Three seconds leave time for the write and for the read that checks it.
    const auto add = [this](const QString& reason) {
        app.tap(u"Ajouter une sanction");
        ASSERT_TRUE(app.waitFor(u"tempi-manual-sanction"));
        app.fill(u"Montant FCFA", u"1500"_s);
        app.fill(u"Raison", reason);
        app.tap(u"Enregistrer");
        advance(3s);
    };

    // Applied, its answer lost: the day read again holds it, and the dialog closes without sending it again.
    app.faults().loseAnswer(kManual);
    add(u"Casque perdu"_s);
    EXPECT_FALSE(app.shows(u"tempi-manual-sanction"));
    EXPECT_EQ(manualSanctionsFor(app, u"Casque perdu"_s), 1);
    EXPECT_EQ(app.requestCount(kManual), 1);

    // Not taken: the dialog stays open with what was typed and says why; sent again, it is added once.
    app.faults().fail(kManual, "503");
    add(u"Badge oublié"_s);
    EXPECT_TRUE(app.shows(u"Service indisponible : l’ajout de la sanction n’a pas été pris en compte. Réessayez "
                          u"dans un instant."));
    EXPECT_TRUE(app.holdsTyped(u"Badge oublié"_s));
    EXPECT_TRUE(app.holdsTyped(u"1500"_s));
    // The fault covered one call only, so the same form sent again goes through.
    app.tap(u"Enregistrer");
    advance(3s);
    EXPECT_FALSE(app.shows(u"tempi-manual-sanction"));
    EXPECT_EQ(manualSanctionsFor(app, u"Badge oublié"_s), 1);

    // Lost, and the day cannot be read to check it: nothing is sent until "Actualiser" tells.
    app.faults().loseAnswer(kManual);
    // The failure is aimed at the second ledger read, not the first, so that the lost answer
    // cannot be checked and the dialog has to stay unconfirmed.
    app.faults().fail(kLedger, "57014").nth(2);
    add(u"Retard de caisse"_s);
    EXPECT_TRUE(app.showsPart(u"L’ajout de la sanction n’est pas confirmé : la réponse du serveur s’est perdue. "
                              u"Actualisez"));
    app.tap(u"Enregistrer");
    // One request for the helmet, two for the badge and one for this sanction make 4. The tap on
    // "Enregistrer" just above must therefore have sent nothing.
    EXPECT_EQ(app.requestCount(kManual), 4);
    app.tap(u"tempi-form-write-check");
    advance(3s);
    EXPECT_FALSE(app.shows(u"tempi-manual-sanction"));
    EXPECT_EQ(manualSanctionsFor(app, u"Retard de caisse"_s), 1);
    // Still 4: the check found the sanction by reading, and closed the dialog without another
    // write.
    EXPECT_EQ(app.requestCount(kManual), 4);
}

TEST_F(Sanctions, RecomputeAndATeamInboxCancelReloadTheLedger) {
    open();
    const QString before = totalOf();
    // A scale changed elsewhere shows once the period is computed again.
    const auto stored =
        wait(TempiSanctionsApi::fetchAttendanceSanctions(app.viewModel()->api(), {.workspaceId = app.workspaceId()}));
    // Read without `ledgerOnly`, as the rules are needed here as well; at least one must exist to
    // be changed.
    ASSERT_TRUE(stored && !stored->rules.isEmpty());
    const TempiSanctionRule& first = stored->rules.front();
    // Goes straight to the API, behind the page's back. The rule keeps its id, type, bounds and
    // label, and only its amount changes, to 7777.
    ASSERT_TRUE(
        wait(TempiSanctionsApi::upsertLateSanctionRule(app.viewModel()->api(), {.workspaceId = app.workspaceId(),
                                                                                .ruleId = first.id,
                                                                                .sanctionType = first.type,
                                                                                .minMinutes = first.minMinutes,
                                                                                .maxMinutes = first.maxMinutes,
                                                                                .amountFcfa = 7777,
                                                                                .label = first.label})));
    // The backend's total moves at once, while the page keeps the former one until it is asked to
    // compute again. The first rule must therefore affect a sanction that counts, or the rest
    // would prove nothing.
    ASSERT_NE(totalOf(), before);
    EXPECT_TRUE(app.shows(before));
    const int reads = app.requestCount(kLedger);
    app.tap(u"Recalculer");
    advance(2s);
    EXPECT_TRUE(app.shows(totalOf()));
    // A single tap computes two families of sanctions, each through its own procedure.
    EXPECT_EQ(app.requestCount("rpc_recompute_attendance_sanctions"), 1);
    EXPECT_EQ(app.requestCount("rpc_recompute_website_sanctions"), 1);
    EXPECT_EQ(app.lastParameters("rpc_recompute_website_sanctions")["p_start"].text(), u"2026-03-01"_s);
    EXPECT_GT(app.requestCount(kLedger), reads);

    choose(u"Type : Tous types", u"Sanctions Crewpod");
    app.tap(u"Historique journalier");
    advance(1s);
    ASSERT_TRUE(app.shows(u"Annuler la sanction"));
    app.tap(u"Annuler la sanction");
    ASSERT_TRUE(app.waitFor(u"tempi-crewpod-cancel"));
    // A reason of two letters is not accepted: the dialog stays, and the count of one request
    // below shows that nothing was sent for it.
    app.fill(u"Raison de l’annulation", u"ok"_s);
    // While the dialog is open, these words stand for its send button; before, the same words
    // opened it from the row.
    app.tap(u"Annuler la sanction");
    EXPECT_TRUE(app.shows(u"tempi-crewpod-cancel"));
    app.fill(u"Raison de l’annulation", u"Client servi au téléphone"_s);
    app.tap(u"Annuler la sanction");
    advance(2s);
    EXPECT_EQ(app.requestCount("rpc_cancel_crewpod_reply_sanction"), 1);
    EXPECT_TRUE(app.shows(totalOf([](const auto& row) { return row.type == u"crewpod_no_reply"; })));
}

TEST_F(Sanctions, ATeamInboxCancelStaysOpenUntilAppliedAndALostAnswerIsFoundNotSentAgain) {
    constexpr auto kCancel = "rpc_cancel_crewpod_reply_sanction";
    open();
    choose(u"Type : Tous types", u"Sanctions Crewpod");
    app.tap(u"Historique journalier");
    advance(1s);
    // Kept from before any cancellation, to check at the end that exactly one row lost its button.
    const qsizetype offered = app.count(u"Annuler la sanction");
    ASSERT_GT(offered, 0);
    app.tap(u"Annuler la sanction");
    ASSERT_TRUE(app.waitFor(u"tempi-crewpod-cancel"));
    app.fill(u"Raison de l’annulation", u"Client servi au téléphone"_s);

    // Each entry pairs a fault with the message it must lead to, and the last function holds what
    // must be true after every one of them. The third fault differs from a lost answer: the write
    // is dropped before it is applied, so the read that follows can state that it was not.
    sendUnderEachFailure(
        app, u"tempi-crewpod-cancel-send",
        {{[&] { app.faults().fail(kCancel, "42501"); },
          u"Refusé : l’annulation de la sanction Crewpod, votre compte n’a pas ce droit dans cet espace."_s},
         {[&] { app.faults().fail(kCancel, "503", "unavailable", 503); },
          u"Service indisponible : l’annulation de la sanction Crewpod n’a pas été prise en compte. Réessayez dans "
          u"un instant."_s},
         {[&] { app.faults().drop(kCancel); },
          u"La réponse du serveur s’est perdue, et une nouvelle lecture montre que l’annulation de la sanction "
          u"Crewpod n’a pas été appliquée. Vous pouvez réessayer."_s}},
        [&] {
            EXPECT_TRUE(app.shows(u"tempi-crewpod-cancel"));
            EXPECT_TRUE(app.holdsTyped(u"Client servi au téléphone"_s));
        });

    // Applied, its answer lost: the day read again shows it cancelled, and the dialog closes without sending it again.
    app.faults().loseAnswer(kCancel);
    // Taken after the failed attempts, which also count as requests, so that the next send alone
    // is measured.
    const int sent = app.requestCount(kCancel);
    app.tap(u"tempi-crewpod-cancel-send");
    // Ends as soon as the dialog has closed, and gives up after a minute.
    EXPECT_TRUE(advanceUntil([&] { return !app.shows(u"tempi-crewpod-cancel"); }, 1min));
    EXPECT_EQ(app.requestCount(kCancel), sent + 1);
    advance(2s);
    // One button fewer shows that the three failures above cancelled nothing and that the last
    // send cancelled one row.
    EXPECT_EQ(app.count(u"Annuler la sanction"), offered - 1);
    EXPECT_TRUE(app.shows(totalOf([](const auto& row) { return row.type == u"crewpod_no_reply"; })));
}

TEST_F(Sanctions, AFailedMemberReadOffersItsRetry) {
    const auto& member = app.company().members.front();
    wait(app.viewModel()->applyFilters({}, member.userUid));
    // Set after the filter has been applied, and kept for every call until it is cleared, so that
    // no automatic second read can hide the failure.
    app.faults().fail("rpc_get_agent_profiles", "XX000").always();
    app.openSection(TempiUnifiedSection::sanctions);
    ASSERT_TRUE(app.waitFor(u"Le filtre sélectionné est indisponible."));
    // A failed read must not be taken for a month without sanctions.
    EXPECT_FALSE(app.shows(u"Aucune sanction sur cette période."));
    app.faults().clear();
    app.tap(u"Réessayer");
    advance(3s);
    EXPECT_TRUE(app.waitFor(u"tempi-sanctions-header"));
    EXPECT_TRUE(
        app.waitFor(totalOf([&](const auto& row) { return row.agentProfileId == member.agentProfileId; }), 10s));
}

// The summary's last column is in sight on a wide screen, and reached by the table's own bar on a laptop.
TEST_F(Sanctions, TheSummarysTotalColumnIsInSightOnAWideScreenAndReachedOnALaptop) {
    open();
    // The column counts as in sight when its right edge lies within both the grid and the window,
    // as a grid may itself reach past the window.
    const auto inSight = [&] {
        const QRect grid = app.bounds(u"tempi-matrix-grid");
        const QRect total = app.bounds(u"Total sanctions");
        return total.right() <= grid.right() && total.right() <= app.host().width();
    };
    app.resize({1920, 1080});
    advance(1s);
    EXPECT_TRUE(inSight());
    app.resize({1280, 800});
    advance(1s);
    // Needed for the drag to mean something: the column must be out of sight before the bar brings
    // it in.
    EXPECT_FALSE(inSight());
    const QRect grid = app.bounds(u"tempi-matrix-grid");
    const QList<QRect> bars = app.scrollBars(Qt::Horizontal);
    // The page may hold several horizontal bars; the table's own is the one whose centre lies
    // inside the grid.
    const auto bar = std::ranges::find_if(bars, [&](const QRect& each) { return grid.contains(each.center()); });
    ASSERT_NE(bar, bars.end());
    // Takes hold 8 pixels inside the bar's left end, where the handle rests before any scrolling,
    // and lets go 400 pixels past the right end so that the handle reaches its limit.
    app.drag(QPoint(bar->left() + 8, bar->center().y()), QPoint(bar->right() + 400, bar->center().y()));
    EXPECT_TRUE(inSight());
}

TEST_F(Sanctions, PictureByAgent) {
    open();
    takePictures(app, u"sanctions-by-agent"_s);
}

TEST_F(Sanctions, PictureByDay) {
    open();
    app.tap(u"Historique journalier");
    advance(1s);
    takePictures(app, u"sanctions-by-day"_s);
}

TEST_F(Sanctions, PictureLoading) {
    // The answer takes 20 seconds and the page is looked at after one, so the picture shows it
    // still loading. The delay has to be set before the section is opened.
    app.faults().delay(kLedger, 20s);
    app.openSection(TempiUnifiedSection::sanctions);
    advance(1s);
    EXPECT_TRUE(app.shows(u"Chargement des sanctions"));
    takePictures(app, u"sanctions-loading"_s);
}

TEST_F(Sanctions, PictureFailed) {
    app.faults().fail(kLedger, "XX000").always();
    app.openSection(TempiUnifiedSection::sanctions);
    EXPECT_TRUE(app.waitFor(u"Sanctions indisponibles pour cette période."));
    takePictures(app, u"sanctions-failed"_s);
}

TEST_F(Sanctions, PictureEmpty) {
    open();
    // Emptiness comes from the filter: the month has sanctions, but none of this type.
    choose(u"Type : Tous types", u"Fraude validée");
    ASSERT_TRUE(app.waitFor(u"Aucune sanction sur cette période."));
    takePictures(app, u"sanctions-empty"_s);
}

} // namespace
} // namespace tempi

namespace tempi {
namespace {

// Adds the way to the rule cards to the sanctions fixture, and keeps its sign-in, period and tall
// window. A test that needs a rule or a fault in place when the card first reads sets it before
// openRules().
struct SanctionRules : Sanctions {
    void openRules(QStringView section, QStringView title) {
        open();
        showTheRules(app, section, title);
    }
};

TEST_F(SanctionRules, TheScaleIsSavedFigureByFigureAndReadBack) {
    openRules(u"Retards", u"Barème des retards");
    ASSERT_TRUE(app.waitFor(u"Enregistrer les barèmes"));
    app.fill(u"Retard de 30 minutes", u"1 500"_s);
    // An empty text clears the field, so the scale is also saved with one figure left out.
    app.fill(u"Après 60 min : par heure", QString());
    app.fill(u"Minute supplémentaire", u"50"_s);
    // The euro value follows the typing, before any save: 1500 FCFA at the fixed rate of 655.957
    // for one euro makes 2.2867, shown as 2,29.
    EXPECT_TRUE(app.shows(u"2,29 EUR"));
    app.tap(u"Enregistrer les barèmes");
    advance(2s);
    EXPECT_TRUE(app.shows(u"Barèmes enregistrés."));

    // A number followed by letters must be refused as a whole, not read as 12.
    app.fill(u"Retard de 40 minutes", u"12 abc"_s);
    app.tap(u"Enregistrer les barèmes");
    advance(1s);
    EXPECT_TRUE(app.shows(u"Les montants doivent être positifs."));

    // The restart drops what the form held, so the figures below come from what was stored. The
    // space typed in "1 500" is gone by then.
    app.restart();
    wait(app.viewModel()->applyFilters({}, {}));
    app.viewModel()->setCustomRange(kMonth);
    openRules(u"Retards", u"Barème des retards");
    ASSERT_TRUE(app.waitFor(u"Enregistrer les barèmes"));
    EXPECT_TRUE(app.holdsTyped(u"1500"_s));
    EXPECT_TRUE(app.holdsTyped(u"3000"_s));
    EXPECT_TRUE(app.holdsTyped(u"50"_s));
}

/// The stored rules of the scale's bands, by type and minutes: one for each band that was ever saved.
QMap<QString, int> bandRulesOf(Driver& app) {
    QMap<QString, int> rules;
    for (const auto& rule : app.sandbox().state<sandbox::SanctionBooks>().byWorkspace[app.workspaceId()].rules)
        if (rule["is_active"].isTrue()) {
            // A null upper bound marks an open band, written with an ellipsis. A rule for 20 to 29
            // minutes has the key "lateness 20-29", and a second active rule for the same minutes
            // raises its count to 2.
            const Json most = rule["max_minutes"];
            ++rules[u"%1 %2-%3"_s.arg(rule["type"].text(), QString::number(rule["min_minutes"].asInteger()),
                                      most.isNull() ? u"…"_s : QString::number(most.asInteger()))];
        }
    return rules;
}

/// No band holds more rules than it did before the scale was first saved, or one when it had none.
void expectNoBandAdded(const QMap<QString, int>& before, const QMap<QString, int>& after) {
    // A band missing from `before` reads as 0, which max() raises to 1: a new band may hold one
    // rule. A band that held 2 may still hold 2, but not 3.
    for (const auto& [band, count] : after.asKeyValueRange())
        EXPECT_LE(count, std::max(before.value(band), 1)) << band.toStdString();
}

// Gives the amount of the first stored lateness rule that starts at 20 minutes, active or not, and
// 0 when there is none.
double storedLateness20(Driver& app) {
    for (const auto& rule : app.sandbox().state<sandbox::SanctionBooks>().byWorkspace[app.workspaceId()].rules)
        if (rule["type"] == Json(u"lateness"_s) && rule["min_minutes"] == Json(20)) return rule["amount_fcfa"].real();
    return 0;
}

// A save of the scale that is refused or taken in part says why and which bands were saved, and keeps what was typed;
// a second save, or one whose answer was lost, updates the bands' rules rather than adding others, and is not sent
// twice.
TEST_F(SanctionRules, TheScaleSaysWhatBecameOfItsSaveAndUpdatesItsBands) {
    constexpr auto kBand = "rpc_upsert_late_sanction_rule";
    openRules(u"Retards", u"Barème des retards");
    ASSERT_TRUE(app.waitFor(u"Enregistrer les barèmes"));
    // Taken before the first save, as the measure of what the scale held to begin with.
    const QMap<QString, int> seeded = bandRulesOf(app);
    app.fill(u"Retard de 20 minutes", u"800"_s);
    // A save sends one request for each band, so the refusal has to last for all of them, until
    // clear().
    app.faults().fail(kBand, "42501").always();
    app.tap(u"Enregistrer les barèmes");
    advance(2s);
    EXPECT_TRUE(app.shows(u"Refusé : l’enregistrement des barèmes, votre compte n’a pas ce droit dans cet espace."));
    EXPECT_FALSE(app.shows(u"Barèmes enregistrés."));
    EXPECT_TRUE(app.holdsTyped(u"800"_s));
    app.faults().clear();

    // The first band goes through and the second fails, which gives the partial save: "Retard 20
    // minutes" is listed as saved and others as not saved.
    app.faults().fail(kBand, "503", "unavailable", 503).nth(2);
    app.tap(u"Enregistrer les barèmes");
    advance(2s);
    EXPECT_TRUE(app.shows(u"Service indisponible : l’enregistrement des barèmes n’a pas été pris en compte. "
                          u"Réessayez dans un instant."));
    EXPECT_TRUE(app.showsPart(u"Enregistrement partiel. Enregistrés : Retard 20 minutes"));
    EXPECT_TRUE(app.showsPart(u"Non enregistrés : "));
    EXPECT_TRUE(app.holdsTyped(u"800"_s));
    int sent = app.requestCount(kBand);
    app.tap(u"Enregistrer les barèmes");
    advance(2s);
    EXPECT_TRUE(app.waitFor(u"Barèmes enregistrés.", 10s));
    // How many requests one undisturbed save takes. The save with a lost answer below must take
    // just as many, which would not hold if its first band were sent again.
    const int bands = app.requestCount(kBand) - sent;
    const QMap<QString, int> saved = bandRulesOf(app);
    // The 20-minute band has been saved twice by now, so it would hold one rule too many if saving
    // added a rule where it should update one.
    expectNoBandAdded(seeded, saved);

    // Applied, its first answer lost: the bands read again hold it, and nothing is sent again.
    app.fill(u"Retard de 20 minutes", u"900"_s);
    app.faults().loseAnswer(kBand);
    sent = app.requestCount(kBand);
    app.tap(u"Enregistrer les barèmes");
    advance(3s);
    EXPECT_TRUE(app.waitFor(u"Barèmes enregistrés.", 10s));
    EXPECT_EQ(app.requestCount(kBand), sent + bands);
    // Compares the whole map, so no band may have gained or lost a rule, while the next line
    // checks that the amount did change.
    EXPECT_EQ(bandRulesOf(app), saved);
    EXPECT_EQ(storedLateness20(app), 900);

    // Lost before it was applied, and the rules unreadable: nothing is sent until a read tells.
    app.fill(u"Retard de 20 minutes", u"1 000"_s);
    // This time the write is dropped and not applied, and the second read of the rules fails as
    // well, so that the page cannot tell what became of it.
    app.faults().drop(kBand);
    app.faults().fail("rpc_get_attendance_sanctions", "503", "unavailable", 503).nth(2);
    app.tap(u"Enregistrer les barèmes");
    advance(3s);
    EXPECT_TRUE(app.showsPart(u"L’enregistrement des barèmes n’est pas confirmé"));
    EXPECT_TRUE(app.shows(u"tempi-scale-write-check"));
    // Counted after the unconfirmed save. The save button must not add to it until the check
    // button has read the rules.
    sent = app.requestCount(kBand);
    app.tap(u"tempi-scale-save");
    advance(1s);
    EXPECT_EQ(app.requestCount(kBand), sent);
    app.tap(u"tempi-scale-write-check");
    advance(2s);
    EXPECT_TRUE(app.showsPart(u"une nouvelle lecture montre que l’enregistrement des barèmes n’a pas été appliqué"));
    EXPECT_TRUE(app.showsPart(u"Non enregistrés : Retard 20 minutes."));
    // The text is kept as it was typed, space included, because it was not saved. After the
    // successful save at the end, the field shows the stored figure, "1000".
    EXPECT_TRUE(app.holdsTyped(u"1 000"_s));
    app.tap(u"Enregistrer les barèmes");
    advance(2s);
    EXPECT_TRUE(app.waitFor(u"Barèmes enregistrés.", 10s));
    EXPECT_EQ(bandRulesOf(app), saved);
    EXPECT_EQ(storedLateness20(app), 1000);
    EXPECT_TRUE(app.holdsTyped(u"1000"_s));
}

TEST_F(SanctionRules, ASpreadsheetRuleChangesOnlyItsOwnFigure) {
    // Sent without a rule id and before the page is opened, so that the rule is there when the
    // card first reads. It holds both an amount and a share of the salary, and the test changes
    // only the share.
    ASSERT_TRUE(wait(TempiSanctionsApi::upsertLateSanctionRule(app.viewModel()->api(),
                                                               {.workspaceId = app.workspaceId(),
                                                                .sanctionType = u"lateness"_s,
                                                                .minMinutes = 20,
                                                                .maxMinutes = 29,
                                                                .amountFcfa = 5000,
                                                                .percentSalary = 2,
                                                                .label = u"Excel : retard de 20 minutes"_s})));
    openRules(u"Retards", u"Barème des retards");
    ASSERT_TRUE(app.waitFor(u"Règles de sanctions · barème Excel"));
    EXPECT_TRUE(app.shows(u"2 % du salaire"));
    app.tap(u"Modifier ce montant");
    ASSERT_TRUE(app.waitFor(u"tempi-excel-rule"));
    // The dialog starts from the stored share, written with a point; what is typed next uses a
    // comma, and both are understood.
    EXPECT_TRUE(app.holdsTyped(u"2.0"_s));
    app.fill(u"Pourcentage du salaire", u"2,5"_s);
    // Not taken: the dialog stays with the figure typed and says why.
    app.faults().fail("rpc_upsert_late_sanction_rule", "503", "unavailable", 503);
    app.tap(u"tempi-excel-rule-save");
    advance(2s);
    EXPECT_TRUE(app.shows(u"Service indisponible : l’enregistrement du barème n’a pas été pris en compte. Réessayez "
                          u"dans un instant."));
    EXPECT_TRUE(app.holdsTyped(u"2,5"_s));
    // Applied, its answer lost: the rule read again has it, and it is not sent twice.
    app.faults().loseAnswer("rpc_upsert_late_sanction_rule");
    // Taken after the failed attempt, so that only the save with the lost answer is counted.
    const int sentBefore = app.requestCount("rpc_upsert_late_sanction_rule");
    app.tap(u"tempi-excel-rule-save");
    advance(2s);
    EXPECT_TRUE(app.shows(u"Barème enregistré."));
    EXPECT_FALSE(app.shows(u"tempi-excel-rule"));
    EXPECT_EQ(app.requestCount("rpc_upsert_late_sanction_rule"), sentBefore + 1);
    const Json sent = app.lastParameters("rpc_upsert_late_sanction_rule");
    // The new share is sent along with the amount the rule already had: the write carries the
    // whole rule, so a figure left out of the dialog must travel unchanged.
    EXPECT_EQ(sent["p_percent_salary"].real(), 2.5);
    EXPECT_EQ(sent["p_amount_fcfa"].real(), 5000);
    EXPECT_TRUE(app.waitFor(u"2,5 % du salaire"));
}

// A team-inbox setting that is not taken says why and keeps what was typed; one whose answer was lost is read again
// and found saved, not sent twice.
TEST_F(SanctionRules, ATeamInboxSettingSaysWhatBecameOfItsSave) {
    openRules(u"Sanctions", u"Sanction Crewpod : délai de réponse");
    ASSERT_TRUE(app.waitFor(u"tempi-crewpod-save"));
    // One row for each of the two cards on this page, which share the same course of failures.
    // `subject` is the part of the sentence that the messages below are completed with.
    const struct {
        const char* procedure;
        QString field;
        QString value;
        QString save;
        QString subject;
        QString saved;
    } cards[] = {{"rpc_set_crewpod_reply_sanction_settings_v4", u"Avertissements avant sanction"_s, u"3"_s,
                  u"tempi-crewpod-save"_s, u"l’enregistrement du réglage Crewpod"_s,
                  u"Réglage enregistré pour Crewpod et Tempiro."_s},
                 {"rpc_set_crewpod_absence_settings_v1", u"Pauses par poste"_s, u"2"_s, u"tempi-absence-save"_s,
                  u"l’enregistrement des limites d’absence"_s, u"Limites enregistrées pour Crewpod."_s}};
    // Three saves in a row for each card: unavailable, refused, then applied with its answer lost.
    // Each fault covers one call, so the next save meets only the fault set just before it.
    for (const auto& card : cards) {
        SCOPED_TRACE(card.procedure);
        app.fill(card.field, card.value);
        app.faults().fail(card.procedure, "503", "unavailable", 503);
        app.tap(card.save);
        advance(2s);
        EXPECT_TRUE(app.shows(
            u"Service indisponible : %1 n’a pas été pris en compte. Réessayez dans un instant."_s.arg(card.subject)));
        EXPECT_TRUE(app.holdsTyped(card.value));
        app.faults().fail(card.procedure, "42501");
        app.tap(card.save);
        advance(2s);
        EXPECT_TRUE(app.shows(u"Refusé : %1, votre compte n’a pas ce droit dans cet espace."_s.arg(card.subject)));

        app.faults().loseAnswer(card.procedure);
        const int sent = app.requestCount(card.procedure);
        app.tap(card.save);
        advance(3s);
        EXPECT_TRUE(app.shows(card.saved));
        // One request and no more: the saved message came from reading the setting again.
        EXPECT_EQ(app.requestCount(card.procedure), sent + 1);
        EXPECT_TRUE(app.holdsTyped(card.value));
    }
}

// A rules card that could not be read says so and reads again from its own "Réessayer"; only a refusal says that
// the rules are reserved.
TEST_F(SanctionRules, ACardTellsAFailedReadFromARefusal) {
    // `unreadable` is the state of a failed read, `refused` the sentence for a refusal and `ready`
    // a button found only on a card that loaded. Each half of the loop expects one of them and
    // rules out others.
    const struct {
        const char* procedure;
        QString section;
        QString title;
        QString unreadable;
        QString what;
        QString refused;
        QString ready;
    } cards[] = {{"rpc_get_attendance_sanctions", u"Retards"_s, u"Barème des retards"_s, u"tempi-scale-unreadable"_s,
                  u"Les barèmes n’ont pas pu être chargés"_s, u"Accès réservé au propriétaire de la workspace."_s,
                  u"tempi-scale-save"_s},
                 {"rpc_crewpod_absence_summary_v1", u"Sanctions"_s, u"Sanction Crewpod : délai de réponse"_s,
                  u"tempi-absence-unreadable"_s, u"Les absences de l’équipe n’ont pas pu être chargées"_s,
                  u"Réservé aux gestionnaires de l’espace."_s, u"tempi-absence-save"_s}};
    for (const auto& card : cards) {
        SCOPED_TRACE(card.procedure);
        // Set before the restart and kept for every call, so that the app's first read of the card
        // already fails.
        app.faults().fail(card.procedure, "503", "unavailable", 503).always();
        app.restart();
        wait(app.viewModel()->applyFilters({}, {}));
        app.viewModel()->setCustomRange(kMonth);
        openRules(card.section, card.title);
        ASSERT_TRUE(app.waitFor(card.unreadable));
        EXPECT_TRUE(app.shows(card.what + u" : le serveur n’a pas répondu comme prévu. Réessayez dans un instant."_s));
        EXPECT_FALSE(app.shows(card.refused));
        // Lifted before the tap, so that the card's own retry is what brings it back, without
        // another restart.
        app.faults().clear();
        app.tap(u"Réessayer");
        EXPECT_TRUE(app.waitFor(card.ready, 5s));
        EXPECT_FALSE(app.shows(card.unreadable));

        // The same start again, this time with a refusal: the card must say that it is reserved
        // and must not offer itself as unreadable.
        app.faults().fail(card.procedure, "42501").always();
        app.restart();
        wait(app.viewModel()->applyFilters({}, {}));
        app.viewModel()->setCustomRange(kMonth);
        openRules(card.section, card.title);
        EXPECT_TRUE(app.waitFor(card.refused, 5s));
        EXPECT_FALSE(app.shows(card.unreadable));
        EXPECT_FALSE(app.shows(card.ready));
        // Otherwise the refusal of this card's procedure would last into the next card.
        app.faults().clear();
    }
}

TEST_F(SanctionRules, TheReplyDelaySentenceFollowsTheWarnings) {
    openRules(u"Sanctions", u"Sanction Crewpod : délai de réponse");
    ASSERT_TRUE(app.waitFor(u"tempi-crewpod-save"));
    // None, one and several warnings, as the sentence has a different form for each: no warning at
    // all, the singular and the plural with its number.
    const struct {
        QString warnings;
        QString words;
    } cases[] = {{u"0"_s, u"Chaque dépassement est sanctionné."_s},
                 {u"1"_s, u"Chaque dépassement donne d’abord un avertissement, puis une sanction"_s},
                 {u"3"_s, u"Chaque dépassement donne d’abord 3 avertissements, puis une sanction"_s}};
    for (const auto& c : cases) {
        app.fill(u"Avertissements avant sanction", c.warnings);
        app.tap(u"tempi-crewpod-save");
        advance(2s);
        EXPECT_TRUE(app.shows(u"Réglage enregistré pour Crewpod et Tempiro.")) << c.warnings.toStdString();
        EXPECT_TRUE(app.showsPart(c.words)) << c.warnings.toStdString();
    }
    // Within 0 to 100 but with four decimals, so it is the limit of three decimals that refuses
    // it.
    app.fill(u"Part du salaire mensuel (%)", u"0,6255"_s);
    app.tap(u"tempi-crewpod-save");
    advance(1s);
    EXPECT_TRUE(app.shows(u"Le pourcentage doit être compris entre 0 et 100, avec au plus trois décimales."));
}

TEST_F(SanctionRules, AbsenceLimitsAreCheckedSavedAndShown) {
    openRules(u"Sanctions", u"Sanction Crewpod : délai de réponse");
    ASSERT_TRUE(app.waitFor(u"tempi-absence-save"));
    // One minute below the least allowed, which is 3. The 15 typed afterwards lies within the
    // range and lets the whole card be saved.
    app.fill(u"Inactivité avant la question (minutes)", u"2"_s);
    app.tap(u"tempi-absence-save");
    advance(1s);
    EXPECT_TRUE(app.shows(u"L’inactivité doit durer entre 3 et 240 minutes."));
    app.fill(u"Inactivité avant la question (minutes)", u"15"_s);
    app.fill(u"Clients reçus par poste", u"6"_s);
    app.tap(u"tempi-absence-save");
    advance(2s);
    EXPECT_TRUE(app.shows(u"Limites enregistrées pour Crewpod."));
    EXPECT_EQ(app.lastParameters("rpc_set_crewpod_absence_settings_v1")["p_client"].integer(), 6);
}

TEST_F(SanctionRules, PictureScale) {
    openRules(u"Retards", u"Barème des retards");
    ASSERT_TRUE(app.waitFor(u"Enregistrer les barèmes"));
    takePictures(app, u"sanctions-scale"_s);
}

TEST_F(SanctionRules, PictureManualSanction) {
    open();
    app.tap(u"Ajouter une sanction");
    ASSERT_TRUE(app.waitFor(u"tempi-manual-sanction"));
    takePictures(app, u"sanctions-manual"_s);
    // With the amount unreadable and the reason empty, a single send is refused for both fields.
    app.fill(u"Montant FCFA", u"abc"_s);
    app.tap(u"Enregistrer");
    ASSERT_TRUE(app.waitFor(u"Indiquez la raison de la sanction."));
    takePictures(app, u"sanctions-manual-refused"_s);
    app.fill(u"Montant FCFA", u"1500"_s);
    app.fill(u"Raison", u"Badge oublié"_s);
    // The form is valid now, so the failure comes from the backend and the picture shows the
    // dialog still open with its message.
    app.faults().fail("rpc_upsert_manual_sanction", "503");
    app.tap(u"Enregistrer");
    ASSERT_TRUE(app.waitFor(u"Service indisponible : l’ajout de la sanction n’a pas été pris en compte. Réessayez "
                            u"dans un instant."));
    takePictures(app, u"sanctions-manual-unavailable"_s);
}

TEST_F(SanctionRules, PictureCrewpod) {
    openRules(u"Sanctions", u"Sanction Crewpod : délai de réponse");
    ASSERT_TRUE(app.waitFor(u"tempi-absence-save"));
    takePictures(app, u"sanctions-crewpod"_s);
}

} // namespace
} // namespace tempi

namespace tempi {
namespace {

/// The code of an agent late enough on a day of the month for the scale to sanction it.
QString agentLateInTheMonth(Driver& app) {
    // Lateness counts from 20 minutes here: 19 is passed over, 20 is taken.
    constexpr int kLeastSanctioned = 20;
    for (const sandbox::Member& member : app.company().members) {
        // Only people whom this workspace's page can list are considered. The first one found ends
        // the search, and an empty text comes back when nobody was late enough.
        if (member.workspaceId != app.workspaceId() || member.archived) continue;
        for (const QDate day : kMonth.days())
            if (sandbox::attendanceOf(app.company(), member, day).lateMinutes >= kLeastSanctioned)
                return member.agentCode;
    }
    return {};
}

// Leaves the page on the lateness of one agent, day by day, so that the cancel and restore buttons
// in sight belong to that agent alone. The sign-in comes first, since the search for the agent
// needs the workspace.
void openOneAgentsLateness(Driver& app) {
    app.signInAs(Account::owner);
    openTheSanctions(app);
    app.tap(u"Type : Tous types");
    app.tap(u"Retards");
    app.tap(u"Historique journalier");
    app.tap(u"Rechercher un agent");
    app.type(agentLateInTheMonth(app));
    advance(2s);
}

/// Authorizes the agent's latest lateness, unless it is authorized already.
void authorizeTheLatest(Driver& app) {
    // "Rétablir" in sight means that an earlier attempt was applied, so a repeated call does
    // nothing and cannot cancel a second day. The other check covers a page that did not load:
    // there is then nothing to tap.
    if (app.shows(u"Rétablir") || !app.shows(u"Annuler le retard")) return;
    app.tap(u"Annuler le retard");
    if (app.shows(u"Confirmer")) app.tap(u"Confirmer");
}

// Counts the cancelled decisions in the books of every workspace. Lateness and team-inbox journeys
// share it, because both leave a decision with that status.
int authorizations(Driver& app) {
    int cancelled = 0;
    for (const auto& [workspace, book] : app.sandbox().state<sandbox::SanctionBooks>().byWorkspace)
        for (const auto& decision : book.decisions) cancelled += decision["status"] == "cancelled";
    return cancelled;
}

/// The ledger up to today, by day, where a manual sanction added today shows with its reason.
void openTheLedgerUpToToday(Driver& app) {
    app.signInAs(Account::owner);
    openTheSanctions(app, {kMonth.start, localDate(now())});
    advance(2s);
    app.tap(u"Historique journalier");
    advance(1s);
}

// The reason typed here is the one by which the sweep counts the sanction, so the two texts must
// stay the same.
void addAManualSanction(Driver& app) {
    sendSweptForm(app, {.dialog = u"tempi-manual-sanction"_s,
                        .opener = u"Ajouter une sanction"_s,
                        .fields = {{u"Montant FCFA"_s, u"1234"_s}, {u"Raison"_s, u"Balayage"_s}},
                        .send = u"Enregistrer"_s,
                        .checked = 1s,
                        .sent = 1s});
}

/// A journey of the sanctions page of `kMonth`, from the day after it, in a window tall enough for the lists below the
/// table, that the page's refresh button recovers.
SweptJourney onTheSanctionsPage(SweptJourney::Step prepare, SweptJourney::Step act,
                                std::optional<SweptWrite> write = {}, QString screen = u"tempi-sanctions-content"_s) {
    // The steps are taken by value and moved into the journey. A journey whose write cannot be
    // counted leaves `write` empty, and one that recovers in another way replaces `recover`
    // afterwards, as onTheScale() does.
    return {.options = {.size = {1400, 2400}},
            .start = kTestStart,
            .prepare = std::move(prepare),
            .act = std::move(act),
            .recover = [](Driver& app) { app.tap(u"tempi-sanctions-refresh"); },
            .screen = std::move(screen),
            .write = std::move(write)};
}

// The call is made while the program's globals are initialized, before any test runs. The constant
// exists only to carry that call, hence the attribute for a value that nothing reads.
[[maybe_unused]] const bool kManualSanctionSwept =
    sweepJourney("ManualSanction", onTheSanctionsPage(openTheLedgerUpToToday, addAManualSanction,
                                                      SweptWrite{u"Sanction ajoutée."_s, [](Driver& app) {
                                                                     // Has to be 1 after the journey however many
                                                                     // attempts it took; 2 would mean that a lost answer
                                                                     // led to a second sanction.
                                                                     return manualSanctionsFor(app, u"Balayage"_s);
                                                                 }}));

// Cancelling has no message of its own here: the "Rétablir" button that replaces the cancel button
// is what announces it.
[[maybe_unused]] const bool kSanctionAuthorizationSwept =
    sweepJourney("SanctionAuthorization", onTheSanctionsPage(openOneAgentsLateness, authorizeTheLatest,
                                                             SweptWrite{u"Rétablir"_s, authorizations}));

void recomputeThePeriod(Driver& app) {
    // The button may be missing when the page failed to load; the wait still runs, and the
    // recovery is left to the journey.
    if (app.shows(u"Recalculer")) app.tap(u"Recalculer");
    advance(5s);
}

// Computed again from the days, the period's ledger is the same however often it is sent: nothing is counted, and
// what must hold is that the page recovers and says what became of it.
[[maybe_unused]] const bool kRecomputeSwept =
    sweepJourney("SanctionRecompute", onTheSanctionsPage(openTheLedgerUpToToday, recomputeThePeriod));

/// The code of an agent who has exactly one team-inbox sanction in the month, so that once it is cancelled the
/// line offers nothing more to cancel.
QString agentWithOneTeamInboxSanction(Driver& app) {
    // Both maps are keyed by agent profile, one for the number of rows and one for the code to
    // search by. With two rows for one agent and one for another, the second agent's code is
    // returned; when nobody has exactly one, the text is empty.
    QHash<QString, int> counts;
    QHash<QString, QString> codes;
    for (const auto& row : monthLedger(app)) {
        // A row without a code is of no use here, as the page's search needs one to type.
        if (row.type != u"crewpod_no_reply" || !row.agentCode) continue;
        ++counts[row.agentProfileId];
        codes.insert(row.agentProfileId, *row.agentCode);
    }
    for (const auto& [agent, count] : counts.asKeyValueRange())
        if (count == 1) return codes.value(agent);
    return {};
}

/// Whether the cancel dialog closed once its write was sent: what the program shows of a cancellation, which has no
/// message of its own. Set by the journey, read by the sweep.
const auto kCancelClosed = std::make_shared<bool>(false);

// The flag outlives a single run of the journey, so it is lowered before anything else; otherwise
// a cancellation from an earlier run would be announced again.
void openOneTeamInboxSanction(Driver& app) {
    *kCancelClosed = false;
    app.signInAs(Account::owner);
    // Needs the session opened just above. The code is looked up before the page is opened and
    // filtered.
    const QString code = agentWithOneTeamInboxSanction(app);
    openTheSanctions(app);
    app.tap(u"Type : Tous types");
    app.tap(u"Sanctions Crewpod");
    app.tap(u"Historique journalier");
    app.tap(u"Rechercher un agent");
    app.type(code);
    advance(2s);
}

void cancelTheTeamInboxSanction(Driver& app) {
    const bool opened = sendSweptForm(app, {.dialog = u"tempi-crewpod-cancel"_s,
                                            .opener = u"Annuler la sanction"_s,
                                            .fields = {{u"Raison de l’annulation"_s, u"Client servi au téléphone"_s}},
                                            .send = u"tempi-crewpod-cancel-send"_s});
    // Both conditions matter: a dialog that did not open is not on screen either, and must not
    // pass for one that closed after its send. The flag is only raised here, so a later attempt
    // that finds nothing to open leaves it up.
    if (opened && !app.shows(u"tempi-crewpod-cancel")) *kCancelClosed = true;
}

// With no message to look for, the journey gives a function that reads the flag. The tally counts
// cancelled decisions, which is how the sandbox keeps this cancellation.
[[maybe_unused]] const bool kTeamInboxCancelSwept = sweepJourney(
    "TeamInboxCancel", onTheSanctionsPage(openOneTeamInboxSanction, cancelTheTeamInboxSanction,
                                          SweptWrite{.timesApplied = authorizations,
                                                     .announced = [](Driver&) { return *kCancelClosed; }}));

/// The settings of the team inbox of the first workspace, as the sandbox keeps them.
const JsonObject& teamInboxSettings(Driver& app) {
    // A reference to the sandbox's own object, so each call sees the settings as they stand at
    // that moment.
    return app.sandbox().state<sandbox::SanctionBooks>().byWorkspace[app.workspaceId()].crewpodSettings;
}

/// The sanctions page of the month, with the rules of `section` open.
void openTheRules(Driver& app, QStringView section, QStringView title) {
    // Expects a session that is open already: the callers sign in first.
    openTheSanctions(app);
    advance(2s);
    showTheRules(app, section, title);
}

void openTheTeamInboxRules(Driver& app) {
    app.signInAs(Account::owner);
    openTheRules(app, u"Sanctions", u"Sanction Crewpod : délai de réponse");
}

/// A setting of a card of the page: `field` set to `value` and saved, unless a check of a lost answer finds it
/// saved already.
struct SettingSave {
    // `field` and `value` are what gets typed, `save` and `check` are the ids of two buttons, and
    // `saved` is the message that ends the journey. The check button is on screen only while a
    // save is unconfirmed.
    QString field;
    QString value;
    QString save;
    QString check;
    QString saved;

    // Can be called again after a failure. Without the card it does nothing. With an unconfirmed
    // save, it asks the page to read first and stops if the setting proves saved; otherwise it
    // types the value again and sends.
    void operator()(Driver& app) const {
        if (!app.shows(save)) return;
        if (app.shows(check)) {
            app.tap(check);
            advance(2s);
            // Without this return, a save that was applied but whose answer was lost would be sent
            // a second time.
            if (app.shows(saved)) return;
        }
        // Filled on every attempt, because a recovery that reads the page again may have put the
        // stored value back in the field.
        app.fill(field, value);
        app.tap(save);
        advance(5s);
    }
};

/// A setting of the team-inbox cards, saved with the rules open and read back from the sandbox's settings at `key`.
bool sweepTeamInboxSetting(const char* name, SettingSave save, QString screen, const char* key) {
    // Both are copied out of `save`, as the tally compares numbers and the message is needed on
    // its own. The tally gives 1 or 0 and no more, since a setting is overwritten and keeps no
    // trace of how often. `key` is captured as a pointer, so it has to outlive the journey, as the
    // literals passed below do.
    const int value = save.value.toInt();
    const QString saved = save.saved;
    return sweepJourney(name,
                        onTheSanctionsPage(openTheTeamInboxRules, save,
                                           SweptWrite{saved,
                                                      [key, value](Driver& app) {
                                                          return teamInboxSettings(app)[key].integer() == value ? 1 : 0;
                                                      }},
                                           screen));
}

// The two calls are joined by &&, so the second journey is handed over only if the first call
// returned true.
[[maybe_unused]] const bool kTeamInboxSettingsSwept =
    sweepTeamInboxSetting("TeamInboxReplyRule",
                          {u"Avertissements avant sanction"_s, u"3"_s, u"tempi-crewpod-save"_s,
                           u"tempi-crewpod-write-check"_s, u"Réglage enregistré pour Crewpod et Tempiro."_s},
                          u"tempi-crewpod-reply"_s, "warnings_before_sanction") &&
    sweepTeamInboxSetting("TeamInboxAbsenceLimits",
                          {u"Pauses par poste"_s, u"2"_s, u"tempi-absence-save"_s, u"tempi-absence-write-check"_s,
                           u"Limites enregistrées pour Crewpod."_s},
                          u"tempi-crewpod-absences"_s, "pause_max_per_shift");

void openTheScale(Driver& app) {
    app.signInAs(Account::owner);
    openTheRules(app, u"Retards", u"Barème des retards");
}

/// The rules that hold the 20-minute lateness band at the amount the sweep saves: one once saved, however often.
int scaleBandsSaved(Driver& app) {
    // 777 is the amount that the journey types, and must stay equal to it. Only active rules
    // count: a save that updates the band gives 1 however often it is sent, and one that added a
    // rule would give 2.
    int found = 0;
    for (const auto& rule : app.sandbox().state<sandbox::SanctionBooks>().byWorkspace[app.workspaceId()].rules)
        found += rule["is_active"].isTrue() && rule["type"] == Json(u"lateness"_s) && rule["min_minutes"] == Json(20) &&
                 rule["amount_fcfa"] == Json(777);
    return found;
}

/// The scale that could not be read is read again from its own card, as the page's refresh leaves it.
SweptJourney onTheScale() {
    // Starts from the common journey, with the rule card as its screen, and then replaces the
    // recovery.
    SweptJourney journey =
        onTheSanctionsPage(openTheScale,
                           SettingSave{u"Retard de 20 minutes"_s, u"777"_s, u"tempi-scale-save"_s,
                                       u"tempi-scale-write-check"_s, u"Barèmes enregistrés."_s},
                           SweptWrite{u"Barèmes enregistrés."_s, scaleBandsSaved}, u"tempi-sanction-rules"_s);
    journey.recover = [](Driver& app) {
        // When the card is readable, the page's refresh is enough. Otherwise the card's own retry
        // has to be tapped, and it gets two seconds to read.
        if (!app.shows(u"tempi-scale-unreadable")) return app.tap(u"tempi-sanctions-refresh");
        app.tap(u"Réessayer");
        advance(2s);
    };
    return journey;
}

[[maybe_unused]] const bool kScaleSwept = sweepJourney("SanctionScale", onTheScale());

// Shared by the step that stores the rule and by the tally that finds it again, so both look for
// the same label.
const QString kSpreadsheetRule = u"Excel : retard de 20 minutes"_s;

/// A spreadsheet's rule for the 20-minute band, which the workspace held beside its scale before the journey: the sweep
/// spoils only what the journey sends.
void openASpreadsheetScale(Driver& app) {
    app.signInAs(Account::owner);
    // Written directly into the sandbox's books, without a request, and before the card is opened
    // so that its first read finds the rule. It starts at 2 percent and has no amount.
    app.sandbox().state<sandbox::SanctionBooks>().byWorkspace[app.workspaceId()].rules.append(
        {{"id", u"5f0c2a1e-7b1d-4c51-9a8e-2d3b4c5d6e7f"_s},
         {"type", "lateness"},
         {"label", kSpreadsheetRule},
         {"min_minutes", 20},
         {"max_minutes", 29},
         {"percent_salary", 2},
         {"is_active", true}});
    openTheRules(app, u"Retards", u"Barème des retards");
}

// Types the new share with a comma; the tally below looks for the number 2.5 that it must become.
void changeTheSpreadsheetRule(Driver& app) {
    sendSweptForm(app, {.dialog = u"tempi-excel-rule"_s,
                        .opener = u"Modifier ce montant"_s,
                        .fields = {{u"Pourcentage du salaire"_s, u"2,5"_s}},
                        .send = u"tempi-excel-rule-save"_s});
}

// The rule starts at 2 percent, so the count is 0 before the journey and 1 once the change is
// applied. A change that added a copy of the rule each time would give more.
int spreadsheetRulesChanged(Driver& app) {
    int found = 0;
    for (const auto& rule : app.sandbox().state<sandbox::SanctionBooks>().byWorkspace[app.workspaceId()].rules)
        found += rule["label"] == Json(kSpreadsheetRule) && rule["percent_salary"] == Json(2.5);
    return found;
}

[[maybe_unused]] const bool kSpreadsheetRuleSwept =
    sweepJourney("SpreadsheetRule", onTheSanctionsPage(openASpreadsheetScale, changeTheSpreadsheetRule,
                                                       SweptWrite{u"Barème enregistré."_s, spreadsheetRulesChanged}));

} // namespace
} // namespace tempi
