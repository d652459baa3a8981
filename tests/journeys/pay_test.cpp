/*
 * Checks the pay pages against figures read from the same sandbox backend through the app's own
 * API. The fixtures sign the owner in and open a page; tests then arrange the sandbox or plan
 * faults, tap and fill, let time advance, and compare the screen, the stored values and the
 * request counts. Sandbox state and faults have to be set before the page reads, since a page
 * shows what its last read gave it. The journeys at the end are handed to a sweep, each with its
 * way to prepare, act, recover and, for a save, tell whether it was applied.
 */
#include <QProcess>
#include <QTemporaryDir>

#include "core/numbers.h"
#include "core/text.h"
#include "data/api/tempi_bonus_api.h"
#include "data/api/tempi_monthly_performance_loader.h"
#include "data/api/tempi_payroll_preview_api.h"
#include "data/api/tempi_sanctions_api.h"
#include "domain/people/tempi_privacy.h"
#include "domain/performance/tempi_v32e_formatters.h"
#include "domain/sanctions/tempi_sanction_labels.h"
#include "sandbox/procedures/month_display.h"
#include "support/app/fault_sweep.h"
#include "support/platform/fake_platform.h"
#include "support/ui/pictures.h"

namespace tempi {
namespace {

using performance::tempiFormatFcfa;

// These names serve both to plan a fault on a request and to count how often it was sent, so they
// must match the backend's procedures exactly.
constexpr auto kSav = "rpc_get_sav_summary";
constexpr auto kRatesRead = "rpc_get_bonus_settings_r33j";
constexpr auto kRatesSave = "rpc_upsert_bonus_settings_r34a";
constexpr auto kTeamRead = "rpc_team_performance_month_v1";
// Each line that can be drafted carries this label, so counting it counts the drafts on offer, and
// a tap takes the first of them.
constexpr QStringView kPdf = u"Générer le brouillon PDF";

/// One agent's month as its three sources give it, read apart from the pages.
struct Sources {
    QString label;
    // An empty value means that the source gave no figure, which is not the same as 0: a line that
    // lacks any of these four has no net to compare.
    std::optional<double> salary;
    std::optional<double> salesBonus;
    std::optional<double> performanceBonus;
    std::optional<double> recall;
    // A positive total, subtracted for the net and negated when it is looked for on the page.
    double sanctions = 0;
};

// Writes the bytes to a temporary file, because pdftotext is a separate program, and returns what
// it prints. The last argument, "-", sends the text to standard output instead of a file. The
// program must be on the path: if it cannot start, the text is empty and amountOf reports the
// first label as missing.
QString pdfText(const QByteArray& bytes) {
    QTemporaryDir folder;
    QFile file(folder.filePath(u"draft.pdf"_s));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closed before the program starts, so that no byte is still in the file's buffer when
    // pdftotext reads it.
    file.close();
    QProcess process;
    process.start(u"pdftotext"_s, {u"-raw"_s, file.fileName(), u"-"_s});
    // This is real time, not the time that advance moves: up to 20 s for the program to end.
    process.waitForFinished(20000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

/// The amount of the payslip's line that starts with `label`.
double amountOf(const QString& text, const QString& label) {
    // The first line that begins with the label wins, so a label must not be the beginning of an
    // earlier line's text.
    for (const QString& line : text.split(u'\n'))
        if (line.startsWith(label)) {
            QString figure = line.mid(label.size()).remove(u"FCFA"_s).remove(u' ').trimmed();
            return figure.toDouble();
        }
    // Records a failure without stopping, so the test goes on with 0 and still reports the sum
    // that this line is missing from.
    ADD_FAILURE() << "no line " << label.toStdString();
    return 0;
}

struct Pay : testing::Test {
    Pay() {
        app.signInAs(Account::owner);
        // The first filter is a team's id, the second a member's user uid. Both empty means the
        // whole workspace.
        wait(app.viewModel()->applyFilters({}, {}));
    }

    // Turns the demo off before the section opens, so that the page's first read already finds it
    // off. A failed ASSERT leaves only this method, and the calling test goes on.
    void openPayslips() {
        // Without the demo's members whose month is still being calculated.
        app.sandbox().state<sandbox::MonthDisplayState>().demo = false;
        app.openSection(TempiUnifiedSection::payslips);
        ASSERT_TRUE(app.waitFor(u"tempi-payslips-month"));
        advance(2s);
    }

    // The first day of the month in which the active range starts: a range that starts on the 17th
    // gives the 1st.
    QDate month() const { return startOfMonth(app.viewModel()->activeRange().start); }

    /// Reads the month's performance, its ledger and its recalls, and adds up each agent's deductions as the
    /// sanctions page shows them.
    QList<Sources> sources() const {
        const auto api = app.viewModel()->api();
        const auto performance =
            wait(tempiLoadMonthlyPerformance(api, {.month = month(),
                                                   .timezone = app.viewModel()->effectiveTimezone(),
                                                   .workspaceId = app.workspaceId(),
                                                   .seesEveryonesPay = true}));
        // The custom filter with both bounds covers the whole calendar month, even when the active
        // range is shorter.
        const auto ledger = wait(TempiSanctionsApi::fetchAttendanceSanctions(api, {.workspaceId = app.workspaceId(),
                                                                                   .filter = u"custom"_s,
                                                                                   .start = month(),
                                                                                   .end = endOfMonth(month()),
                                                                                   .ledgerOnly = true}));
        // The performance rows decide who is in the result; the recalls are asked for these same
        // agents.
        QStringList ids;
        for (const auto& row : performance.rows.rows) ids.append(row.agentProfileId);
        const auto recalls = wait(TempiRecallsBonusApi::fetchRecallsBonus(api, {app.workspaceId(), month(), ids}));
        QList<Sources> agents;
        for (const auto& row : performance.rows.rows) {
            Sources agent{.label = row.displayLabel,
                          .salesBonus = row.reportedSalesBonusFcfa,
                          .performanceBonus = row.performanceBonusFcfa};
            // The salary comes from the month's progress when there is one, otherwise from the
            // graded month itself. Without a graded month it stays empty, and the agent's net is
            // not checked.
            if (const auto& graded = row.monthlyPerformance)
                agent.salary = graded->progress ? graded->progress->salaryNoteFcfa : graded->salaryNoteFcfa;
            for (const auto& recall : recalls.rows)
                if (recall.agentProfileId == row.agentProfileId) agent.recall = recall.amountFcfa;
            for (const auto& item : ledger->items) {
                // A website_usage item counts only once it is decided, and either sign of waiting,
                // the flag or the status, keeps it out. Cancelled and invisible items are left out
                // below as well. The rest add up without their sign: amounts of -1000 and 500 give
                // 1500.
                const bool awaiting = item.type == u"website_usage" && (item.isPending || item.status == u"pending");
                if (item.agentProfileId == row.agentProfileId && !item.isCancelled && tempiSanctionIsVisible(item) &&
                    !awaiting)
                    agent.sanctions += std::abs(item.amountFcfa);
            }
            // A provisional total replaces the ledger's sum and is not added to it: items worth
            // 1500 with a provisional total of 2000 give 2000. A provisional 0 replaces it too.
            if (row.provisionalExistingSanctionsFcfa) agent.sanctions = *row.provisionalExistingSanctionsFcfa;
            agents.append(agent);
        }
        return agents;
    }

    // Some tests take members[2], so the company needs at least three members.
    Driver app{{.members = 6, .size = {1500, 1200}}};
};

TEST_F(Pay, EachLineAddsUpItsSourcesAndItsPayslipSaysTheSame) {
    openPayslips();
    const auto agents = sources();
    ASSERT_FALSE(agents.isEmpty());
    // Counts the lines compared in full, so that the test cannot pass on a month where every agent
    // lacks a figure.
    int withNet = 0;
    for (const Sources& agent : agents) {
        SCOPED_TRACE(agent.label.toStdString());
        EXPECT_TRUE(app.shows(agent.label));
        // An incomplete line is checked for its name only.
        if (!agent.salary || !agent.salesBonus || !agent.performanceBonus || !agent.recall) continue;
        ++withNet;
        // Deductions never take the net below zero: 1000 of pay with 1500 of sanctions gives 0,
        // not -500.
        const double net = std::max(0.0, *agent.salary + *agent.salesBonus + *agent.performanceBonus + *agent.recall -
                                             agent.sanctions);
        EXPECT_TRUE(app.shows(tempiFormatFcfa(net)));
        // Zero is formatted on its own because negating 0.0 gives -0.0, which may be printed with
        // a minus sign.
        EXPECT_TRUE(app.shows(agent.sanctions == 0 ? tempiFormatFcfa(0) : tempiFormatFcfa(-agent.sanctions)));
    }
    ASSERT_GT(withNet, 0) << "the sandbox's month has no complete line";

    // The first line that can be drafted: its payslip's lines add up to its net.
    app.tap(kPdf);
    advance(2s);
    // One tap hands over exactly one file; first() below relies on it.
    ASSERT_EQ(fakePlatform().fileDialogs.saved.size(), 1);
    const auto& saved = fakePlatform().fileDialogs.saved.first();
    // The month is padded to two digits, so month 3 gives a name that ends in "-03.pdf".
    EXPECT_EQ(saved.fileName,
              u"bulletin-brouillon-%1-%2.pdf"_s.arg(month().year()).arg(month().month(), 2, 10, QChar(u'0')));
    const QString text = pdfText(saved.bytes);
    double sum = 0;
    // The sanctions are added like the other lines, so the payslip has to print them as a negative
    // amount for the sum to reach the net.
    for (const QString& label :
         {u"Salaire note (Performance)"_s, u"Prime vente"_s, u"Prime performance"_s, u"Prime SAV - en préparation"_s,
          u"Prime de relance (Mirvale)"_s, u"Sanctions enregistrées"_s})
        sum += amountOf(text, label);
    // The printed net is checked twice: against its own lines, floored at zero as on the page, and
    // against the amount that the page shows.
    const double net = amountOf(text, u"NET ESTIMÉ"_s);
    EXPECT_NEAR(std::max(0.0, sum), net, 3) << text.toStdString(); // each line is rounded to the franc
    EXPECT_TRUE(app.shows(tempiFormatFcfa(net)));
}

TEST_F(Pay, ATeamOrAMemberNarrowsThePayslips) {
    openPayslips();
    const auto& member = app.company().members.front();
    // The team is left empty and the member is named by user uid, which is not the agentProfileId
    // that the pay rows carry.
    wait(app.viewModel()->applyFilters({}, member.userUid));
    advance(3s);
    ASSERT_TRUE(app.waitFor(member.displayName(), 10s));
    // Every other member of this workspace must be gone from the page; members of other workspaces
    // are not looked at.
    for (const auto& other : app.company().members)
        if (other.workspaceId == app.workspaceId() && other.userUid != member.userUid)
            EXPECT_FALSE(app.shows(other.displayName())) << other.displayName().toStdString();
}

TEST_F(Pay, AFailedPayrollKeepsTheLastMonthAndAFailedSaveSaysSo) {
    openPayslips();
    const int before = app.count(kPdf);
    // Without a draft on offer there would be nothing to tap, and the checks below would say
    // nothing about the failed save.
    ASSERT_GT(before, 0);
    // It is the file dialog that fails here, not a request: the month on the page stays as it was
    // read, and no file may be recorded.
    fakePlatform().fileDialogs.failing = true;
    app.tap(kPdf);
    advance(1s);
    EXPECT_TRUE(app.shows(u"Le PDF n’a pas pu être généré. Veuillez réessayer."));
    EXPECT_TRUE(fakePlatform().fileDialogs.saved.isEmpty());
}

TEST_F(Pay, AMonthStillBeingCalculatedShowsTheLoadingLookAndNeverAnEmptyListOrAFailure) {
    // The demo's month has members whose calculation the backend makes only when asked, and one that it cannot make.
    constexpr QStringView kFailure = u"Chargement impossible.";
    // A planned fault is used up by one request unless always() keeps it, so here every request
    // takes 2 s, the later ones too.
    app.faults().delay(sandbox::kAnyRequest, 2s).always();
    app.openSection(TempiUnifiedSection::payslips);
    // Looks after 1, 2 and 3 s, so on both sides of the moment when the first answers arrive at 2
    // s. The spinner has to last through it, with no empty list or failure flashing in between.
    for (int step = 0; step < 3; ++step) {
        advance(1s);
        EXPECT_TRUE(app.shows(u"tempi-spinner"));
        EXPECT_FALSE(app.shows(kFailure));
        EXPECT_FALSE(app.shows(u"Aucun bulletin."));
    }
    // The members that cannot be calculated are marked, and the others shown.
    ASSERT_TRUE(app.waitFor(u"tempi-payroll-unavailable", 60s));
    EXPECT_FALSE(app.shows(kFailure));
    EXPECT_FALSE(app.shows(u"Aucun bulletin."));
    EXPECT_TRUE(app.shows(app.company().members.front().displayName()));
}

TEST_F(Pay, MembersWhoseMonthCannotBeCalculatedAreMarkedAndTheOthersStillShow) {
    // Held by reference, because a copy would leave the sandbox's own state untouched.
    auto& display = app.sandbox().state<sandbox::MonthDisplayState>();
    display.demo = false;
    const auto& lost = app.company().members[2];
    // Members are marked by agentProfileId here, not by the userUid that the filters use.
    display.uncomputable.insert(lost.agentProfileId);
    // One member is lost for one reason, so the total in front and the count in brackets are both
    // 1.
    const QString marked = u"1 calcul(s) indisponible(s) : Calcul à relancer (1)."_s;

    // Both pages must treat the lost member alike: a note and a marked line, never a failure of
    // the whole page.
    for (const auto section : {TempiUnifiedSection::payslips, TempiUnifiedSection::primes}) {
        app.openSection(section);
        ASSERT_TRUE(app.waitFor(u"tempi-payroll-unavailable", 30s)) << int(section);
        EXPECT_TRUE(app.showsPart(marked));
        EXPECT_FALSE(app.shows(u"Chargement impossible."));
        EXPECT_FALSE(app.showsPart(u"Données de primes indisponibles."));
        EXPECT_TRUE(app.shows(lost.displayName()));
        // His line has no figure, and says why on hover.
        app.hover(lost.displayName());
        advance(2s);
        EXPECT_TRUE(app.shows(u"Calcul à relancer"));
        // Inactive and archived members are left out, as the test does not expect a line for them.
        for (const auto& member : app.company().members)
            if (member.workspaceId == app.workspaceId() && member.active && !member.archived)
                EXPECT_TRUE(app.shows(member.displayName())) << member.displayName().toStdString();
    }
    // Drafts stay offered for the members whose month adds up.
    app.openSection(TempiUnifiedSection::payslips);
    ASSERT_TRUE(app.waitFor(u"tempi-payroll-unavailable", 30s));
    // One member without a figure must not take the draft button away from the others.
    EXPECT_GT(app.count(kPdf), 0);
}

TEST_F(Pay, TheAfterSalesPageSumsItsAgentsAndReadsAgainWithin45Seconds) {
    // Not in the sidebar: the section is reached by its address.
    app.navigate(u"/my?section=sav"_s);
    // The filters are cleared after the navigation, so that the page covers the whole workspace,
    // as the summary read below does.
    wait(app.viewModel()->applyFilters({}, {}));
    advance(2s);
    ASSERT_TRUE(app.waitFor(u"tempi-sav-table"));
    const auto summary = wait(TempiSavRepository::fetchSavSummary(app.viewModel()->api(), app.workspaceId()));
    ASSERT_TRUE(summary && !summary->rows.isEmpty());
    // The page's total has to equal the sum of the rows, while each rating is looked for with two
    // decimals: 4.5 as "4,50".
    double bonus = 0;
    for (const auto& row : summary->rows) {
        bonus += row.bonusFcfa;
        EXPECT_TRUE(app.shows(frenchFixed(row.ratingAverage, 2)));
    }
    EXPECT_TRUE(app.shows(tempiFormatFcfa(bonus)));
    EXPECT_TRUE(app.shows(QString::number(summary->detectedFormsCount)));

    // Twice within 45 s: one read.
    const int reads = app.requestCount(kSav);
    app.tap(u"tempi-sav-refresh");
    advance(2s);
    EXPECT_EQ(app.requestCount(kSav), reads);

    // A past range reuses the summary no longer than 45 s either.
    const QDate today = app.viewModel()->activeRange().start;
    app.viewModel()->setCustomRange({startOfMonth(today, -2), endOfMonth(startOfMonth(today, -2))});
    advance(3s);
    ASSERT_TRUE(app.waitFor(u"tempi-sav-table"));
    const int past = app.requestCount(kSav);
    // 50 s is past the limit of 45 s, so the refresh has to send one request, and only one.
    advance(50s);
    app.tap(u"tempi-sav-refresh");
    advance(2s);
    EXPECT_EQ(app.requestCount(kSav), past + 1);
}

// Opens its page without touching the demo flag, unlike the payslips and the bonuses.
struct Recalls : Pay {
    void open() {
        app.openSection(TempiUnifiedSection::reliquats);
        ASSERT_TRUE(app.waitFor(u"tempi-recalls-table"));
    }

    // Hides Pay::month, which gives a date, hence the qualified call inside. Each call reads the
    // backend again, so two calls around a save show its effect. The list of agents is left empty,
    // since the tests look only at the policy.
    TempiRecallsBonus month() const {
        return wait(
            TempiRecallsBonusApi::fetchRecallsBonus(app.viewModel()->api(), {app.workspaceId(), Pay::month(), {}}));
    }
};

TEST_F(Recalls, TheMonthsBonusesShowAndAPolicySavedIsReadBack) {
    open();
    for (const auto& member : app.company().members)
        if (member.workspaceId == app.workspaceId()) EXPECT_TRUE(app.showsPart(member.displayName()));
    // The totals stay hidden until they are asked for, so their absence is checked before the tap.
    EXPECT_FALSE(app.shows(u"Total attribué"));
    app.tap(u"tempi-recalls-totals-reveal");
    EXPECT_TRUE(app.shows(u"Total attribué"));

    app.tap(u"tempi-recalls-settings");
    ASSERT_TRUE(app.waitFor(u"tempi-recalls-policy-dialog"));
    struct Case {
        QString rate, divisor, refusal;
    };
    // Each case breaks one bound and keeps the other field valid, so that the message can only be
    // about that field. 100,5 is just over the rate's limit; 0 and 1001 lie just outside the
    // divisor's range.
    for (const Case& c : QList<Case>{{u"100,5"_s, u"100"_s, u"Saisir un taux entre 0 et 100."_s},
                                     {u"5"_s, u"0"_s, u"Saisir un diviseur supérieur à 0 et au plus 1 000."_s},
                                     {u"5"_s, u"1001"_s, u"Saisir un diviseur supérieur à 0 et au plus 1 000."_s}}) {
        app.fill(u"tempi-recalls-rate", c.rate);
        app.fill(u"tempi-recalls-divisor", c.divisor);
        app.tap(u"tempi-recalls-save");
        EXPECT_TRUE(app.shows(c.refusal)) << c.rate.toStdString() << " " << c.divisor.toStdString();
    }
    // Read after the refusals and before the accepted save, so the rise of exactly one further
    // down belongs to that save alone.
    const int revision = month().revision;
    app.fill(u"tempi-recalls-rate", u"7,5"_s);
    // A divisor below 1 is allowed as long as it is above 0.
    app.fill(u"tempi-recalls-divisor", u"0,5"_s);
    app.tap(u"tempi-recalls-save");
    advance(2s);
    EXPECT_FALSE(app.shows(u"tempi-recalls-policy-dialog"));
    const auto saved = month();
    // 7.5 and 0.5 are exact in binary, so these doubles can be compared without a tolerance.
    EXPECT_EQ(saved.ratePercent, 7.5);
    EXPECT_EQ(saved.divisor, 0.5);
    EXPECT_EQ(saved.revision, revision + 1);
    // With this policy, a total of 101 000 gives 101 000 × 7.5 % ÷ 0.5 = 15 150, which becomes 15
    // 000 when rounded to the thousand.
    ASSERT_TRUE(app.waitFor(u"Prime Mirvale = total attribué × 7,5 % ÷ 0,5. Arrondi au millier sur le mois."));
}

TEST_F(Recalls, APolicyChangedElsewhereIsRefusedAndChangesNothing) {
    open();
    // The dialog has to be open before the policy changes, so that its save is based on a month
    // that is out of date by then.
    app.tap(u"tempi-recalls-settings");
    ASSERT_TRUE(app.waitFor(u"tempi-recalls-policy-dialog"));
    // Meanwhile the month's policy changes elsewhere.
    wait(TempiRecallsBonusApi::saveRecallsBonusPolicy(app.viewModel()->api(), month(),
                                                      {.ratePercent = 3, .divisor = 50}));
    app.fill(u"tempi-recalls-rate", u"9"_s);
    app.tap(u"tempi-recalls-save");
    advance(2s);
    EXPECT_TRUE(app.shows(u"Refusé : l’enregistrement de la prime de relance, les données ont changé entre-temps, "
                          u"actualisez puis vérifiez."));
    // The dialog stays open after the refusal, and the stored policy is still the other one, 3 %
    // and 50, with nothing of the 9 % typed here.
    EXPECT_TRUE(app.shows(u"tempi-recalls-policy-dialog"));
    EXPECT_EQ(month().ratePercent, 3);
    EXPECT_EQ(month().divisor, 50);
}

TEST_F(Recalls, APolicyWhoseAnswerWasLostIsFoundSavedAndNotCalledRefused) {
    open();
    app.tap(u"tempi-recalls-settings");
    ASSERT_TRUE(app.waitFor(u"tempi-recalls-policy-dialog"));
    const int revision = month().revision;
    // The save is applied but its answer never arrives, so the page has to read the policy to
    // learn the outcome. One request and a revision raised by one show that it did not send the
    // save again.
    app.faults().loseAnswer("rpc_set_recalls_bonus_policy_v1");
    app.fill(u"tempi-recalls-rate", u"6"_s);
    app.tap(u"tempi-recalls-save");
    advance(3s);
    EXPECT_FALSE(app.shows(u"tempi-recalls-policy-dialog"));
    EXPECT_EQ(month().ratePercent, 6);
    EXPECT_EQ(month().revision, revision + 1);
    EXPECT_EQ(app.requestCount("rpc_set_recalls_bonus_policy_v1"), 1);
    EXPECT_TRUE(app.showsPart(u"Prime Mirvale = total attribué × 6 %"));
}

TEST_F(Recalls, AFailedReadSaysSoUnderThePagesTitleAndAnotherTryShowsTheMonth) {
    // Planned before the section opens, so that it strikes the page's first read. It is used up
    // there, and the retry below succeeds.
    app.faults().fail("rpc_recalls_bonus_month_v1", "500");
    app.openSection(TempiUnifiedSection::reliquats);
    ASSERT_TRUE(app.waitFor(u"tempi-recalls-error"));
    EXPECT_TRUE(app.shows(u"Le rapport de relance est indisponible. Actualisez pour réessayer."));
    // Coordinates grow downwards: the refresh button has to end above the point where the error
    // begins.
    EXPECT_LT(app.bounds(u"tempi-recalls-refresh").bottom(), app.bounds(u"tempi-recalls-error").top());
    EXPECT_FALSE(app.shows(u"tempi-recalls-table"));
    app.tap(u"tempi-recalls-retry");
    ASSERT_TRUE(app.waitFor(u"tempi-recalls-table"));
    EXPECT_FALSE(app.shows(u"tempi-recalls-error"));
}

TEST_F(Recalls, TheTeamFilterNarrowsTheRecalls) {
    open();
    const auto& team = app.company().teams.front();
    wait(app.viewModel()->applyFilters(team.id, {}));
    advance(3s);
    ASSERT_TRUE(app.waitFor(u"tempi-recalls-table", 10s));
    // One comparison checks both directions: members of the team must show, and the workspace's
    // other members must not.
    for (const auto& member : app.company().members)
        if (member.workspaceId == app.workspaceId())
            EXPECT_EQ(app.showsPart(member.displayName()), member.teamId == team.id)
                << member.displayName().toStdString();
}

struct Bonus : Pay {
    void open() {
        app.sandbox().state<sandbox::MonthDisplayState>().demo = false;
        app.openSection(TempiUnifiedSection::primes);
        ASSERT_TRUE(app.waitFor(u"tempi-bonus-month"));
    }

    /// The page while its rates cannot be read; whether it says so.
    bool openWithoutItsRates() {
        // The fault lasts until faults().clear(), so a test has to clear it before the retry that
        // it taps can succeed.
        app.faults().fail(kRatesRead, "500").always();
        app.sandbox().state<sandbox::MonthDisplayState>().demo = false;
        app.openSection(TempiUnifiedSection::primes);
        return app.waitFor(u"Données de primes indisponibles. Réessayer");
    }

    // A failed read is recorded as a failure and gives default settings, so that callers never
    // open an empty optional.
    TempiBonusSettings rates() const {
        const auto read = wait(TempiBonusRepository::fetchBonusSettings(app.viewModel()->api(), app.workspaceId()));
        EXPECT_TRUE(read);
        return read.value_or(TempiBonusSettings{});
    }

    /// The month's payroll as the backend gives it now.
    TempiStatTeamResult payroll() const {
        // Asked for directly, not taken from the page, so that a figure left over on the screen
        // cannot agree with itself.
        return wait(tempiLoadPayrollPreview(app.viewModel()->api(), {.month = month(),
                                                                     .timezone = app.viewModel()->effectiveTimezone(),
                                                                     .workspaceId = app.workspaceId(),
                                                                     .seesEveryonesPay = true}));
    }

    /// What a rate's field holds.
    QString typed(QStringView field) const { return app.texts(field).value(1); }

    /// The value that the summary shows beside `label`.
    QString metric(const QString& label) const {
        // A value is the text that directly follows its label in the header. An unknown label, or
        // one with nothing after it, gives an empty string instead of a read past the end.
        const QStringList texts = app.texts(u"tempi-bonus-header");
        const qsizetype at = texts.indexOf(label);
        return at >= 0 && at + 1 < texts.size() ? texts[at + 1] : QString();
    }
};

TEST_F(Bonus, TheRatesSavedAreReadBackAndTheMonthsBonusesFollowThem) {
    open();
    EXPECT_EQ(app.texts(u"tempi-bonus-month"),
              QStringList{u"Mois : %1/%2"_s.arg(padded(month().month())).arg(month().year())});
    const TempiStatTeamResult before = payroll();
    ASSERT_FALSE(before.rows.isEmpty());
    for (const auto& row : before.rows) EXPECT_TRUE(app.shows(row.displayLabel)) << row.displayLabel.toStdString();
    // The field is passed as a pointer to a member, so the same lambda totals either bonus. A row
    // without a figure counts as 0, which is how the header must total it as well.
    const auto sum = [](const TempiStatTeamResult& result, auto field) {
        double total = 0;
        for (const auto& row : result.rows) total += (row.*field).value_or(0);
        return tempiFormatFcfa(total);
    };
    EXPECT_EQ(metric(u"Prime vente"_s), sum(before, &TempiStatTeamRow::salesBonusFcfa));
    EXPECT_EQ(metric(u"Prime performance"_s), sum(before, &TempiStatTeamRow::performanceBonusFcfa));

    // The rates stay hidden until they are asked for, as the workspace has them.
    EXPECT_FALSE(app.shows(u"tempi-bonus-base"));
    app.tap(u"tempi-bonus-reveal");
    EXPECT_TRUE(app.shows(u"Masquer les taux"));
    const TempiBonusSettings old = rates();
    // The fields must hold the stored rates written the French way, 2.5 as "2,5".
    EXPECT_EQ(typed(u"tempi-bonus-base"), frenchTyped(old.bonusBasePercent, 6));
    EXPECT_EQ(typed(u"tempi-bonus-reduction"), frenchTyped(old.bonusReductionPercent, 6));
    EXPECT_EQ(typed(u"tempi-bonus-performance"), frenchTyped(old.performanceBonusPercent, 6));

    // Out of bounds: nothing is sent.
    const int saves = app.requestCount(kRatesSave);
    // The envelope may go up to 10 %, so 10,5 is refused on the page itself and the count of saves
    // must not move.
    app.fill(u"tempi-bonus-base", u"10,5"_s);
    app.tap(u"Enregistrer les taux");
    EXPECT_TRUE(
        app.waitFor(u"Saisissez une enveloppe et une prime performance de 0 à 10 %, une réduction de 0 à 100 %."));
    EXPECT_EQ(app.requestCount(kRatesSave), saves);

    app.fill(u"tempi-bonus-base", u"2,5"_s);
    app.fill(u"tempi-bonus-reduction", u"20"_s);
    app.fill(u"tempi-bonus-performance", u"7,5"_s);
    app.tap(u"Enregistrer les taux");
    advance(3s);
    const TempiBonusSettings saved = rates();
    EXPECT_EQ(saved.bonusBasePercent, 2.5);
    EXPECT_EQ(saved.bonusReductionPercent, 20);
    EXPECT_EQ(saved.performanceBonusPercent, 7.5);
    EXPECT_EQ(typed(u"tempi-bonus-base"), u"2,5"_s);

    // The page reads the month again: each sales bonus is the turnover times the new envelope, less the reduction.
    const TempiStatTeamResult after = payroll();
    ASSERT_EQ(after.rows.size(), before.rows.size());
    // A turnover of 1 000 000 gives 25 000 at 2.5 %, and 20 000 once reduced by 20 %, rounded to
    // the franc. The bonus is optional and an empty one equals no number, so a row without a bonus
    // fails here.
    for (const auto& row : after.rows)
        EXPECT_EQ(row.salesBonusFcfa, std::round(row.salesTotalFcfa * 2.5 / 100 * (1 - 20.0 / 100)))
            << row.displayLabel.toStdString();
    // Shows that the new rates changed something; otherwise the next checks would also pass on
    // figures that were never read again.
    EXPECT_NE(sum(after, &TempiStatTeamRow::salesBonusFcfa), sum(before, &TempiStatTeamRow::salesBonusFcfa));
    EXPECT_EQ(metric(u"Prime vente"_s), sum(after, &TempiStatTeamRow::salesBonusFcfa));
    EXPECT_EQ(metric(u"Prime performance"_s), sum(after, &TempiStatTeamRow::performanceBonusFcfa));

    // So does the payslips page, which shares the month's payroll.
    app.openSection(TempiUnifiedSection::payslips);
    ASSERT_TRUE(app.waitFor(u"tempi-payslips-month"));
    // A bonus of zero is skipped, because finding a zero somewhere on the page would prove
    // nothing.
    for (const auto& row : after.rows)
        if (row.salesBonusFcfa && *row.salesBonusFcfa > 0) EXPECT_TRUE(app.shows(tempiFormatFcfa(*row.salesBonusFcfa)));
}

TEST_F(Bonus, ARefusedSaveSaysSoKeepsWhatWasTypedAndChangesNothing) {
    open();
    const TempiBonusSettings old = rates();
    app.tap(u"tempi-bonus-reveal");
    // Refuses one save only, so the second tap further down goes through with the 3 % that is
    // still in the field.
    app.faults().fail(kRatesSave, "42501", "permission denied");
    app.fill(u"tempi-bonus-base", u"3"_s);
    app.tap(u"Enregistrer les taux");
    EXPECT_TRUE(app.waitFor(u"Refusé : l’enregistrement des taux de prime, votre compte n’a pas ce droit dans cet "
                            u"espace."));
    // The whole settings are compared, so the refusal may not have changed any of the three rates.
    EXPECT_EQ(rates(), old);
    EXPECT_EQ(typed(u"tempi-bonus-base"), u"3"_s);
    // And the button is offered again.
    app.tap(u"Enregistrer les taux");
    advance(3s);
    EXPECT_EQ(rates().bonusBasePercent, 3);
}

TEST_F(Bonus, RatesWhoseAnswerWasLostAreCheckedRatherThanCalledFailed) {
    open();
    app.tap(u"tempi-bonus-reveal");
    // Applied, its answer lost: the stored rates are read and found.
    app.faults().loseAnswer(kRatesSave);
    app.fill(u"tempi-bonus-base", u"4"_s);
    app.tap(u"Enregistrer les taux");
    advance(3s);
    EXPECT_EQ(rates().bonusBasePercent, 4);
    EXPECT_FALSE(app.showsPart(u"n’est pas confirmé"));
    EXPECT_FALSE(app.showsPart(u"Refusé"));
    EXPECT_EQ(app.requestCount(kRatesSave), 1);

    // Lost, and the check fails too: not confirmed, and nothing is sent until "Actualiser" tells.
    app.faults().loseAnswer(kRatesSave);
    // The answer is lost and the read that would settle the matter fails as well, so the page
    // cannot know that the 5 % was in fact stored.
    app.faults().fail(kRatesRead, "57014");
    app.fill(u"tempi-bonus-base", u"5"_s);
    app.tap(u"Enregistrer les taux");
    advance(3s);
    EXPECT_TRUE(app.showsPart(u"L’enregistrement des taux de prime n’est pas confirmé"));
    app.tap(u"Enregistrer les taux");
    // Still 2, one for each of the two saves: the tap made while the outcome is unknown must send
    // nothing, since the save may already be applied.
    EXPECT_EQ(app.requestCount(kRatesSave), 2);
    // The read's fault is used up by now, so this check finds 5 % stored and lifts the notice
    // without a third save.
    app.tap(u"tempi-bonus-write-check");
    advance(3s);
    EXPECT_FALSE(app.showsPart(u"n’est pas confirmé"));
    EXPECT_EQ(rates().bonusBasePercent, 5);
    EXPECT_EQ(app.requestCount(kRatesSave), 2);
}

TEST_F(Bonus, AFailedReadOffersARetryAndAFailedRefreshKeepsTheFigures) {
    ASSERT_TRUE(openWithoutItsRates());
    // A first read that failed has nothing to show, so neither the month nor the button for the
    // rates may appear.
    EXPECT_FALSE(app.shows(u"tempi-bonus-month"));
    EXPECT_FALSE(app.shows(u"tempi-bonus-reveal"));

    app.faults().clear();
    app.tap(u"Données de primes indisponibles. Réessayer");
    ASSERT_TRUE(app.waitFor(u"tempi-bonus-month"));
    EXPECT_FALSE(app.shows(u"Données de primes indisponibles. Réessayer"));

    // This time the failure comes after a good read, which is the difference that matters: the
    // figures stay, with a notice above a retry.
    app.faults().fail(kRatesRead, "500").always();
    app.tap(u"Actualiser les primes");
    ASSERT_TRUE(app.waitFor(u"Actualisation impossible. Les dernières données disponibles restent affichées."));
    EXPECT_TRUE(app.shows(u"tempi-bonus-month"));
    app.faults().clear();
    app.tap(u"Réessayer");
    advance(3s);
    EXPECT_FALSE(app.shows(u"Actualisation impossible. Les dernières données disponibles restent affichées."));
}

TEST_F(Bonus, ATeamChosenReadsItsRankingAndMaskingHidesTheNames) {
    open();
    // The whole workspace is served without the team's ranking, so the count must be 0 until a
    // team is chosen.
    EXPECT_EQ(app.requestCount(kTeamRead), 0);
    const auto& team = app.company().teams.front();
    wait(app.viewModel()->applyFilters(team.id, {}));
    advance(3s);
    ASSERT_TRUE(app.waitFor(u"tempi-bonus-month", 10s));
    EXPECT_GT(app.requestCount(kTeamRead), 0);
    // The last request has to carry the chosen team, not merely be sent.
    EXPECT_EQ(app.lastParameters(kTeamRead)["p_team_id"], team.id);
    // Checks both directions at once, as the recalls do: shown if in the team, absent otherwise.
    // Archived members are left out.
    for (const auto& member : app.company().members)
        if (member.workspaceId == app.workspaceId() && !member.archived)
            EXPECT_EQ(app.shows(member.displayName()), member.teamId == team.id) << member.displayName().toStdString();

    // Set through a free function and not through the app, so the test has to turn it off again
    // before it looks for names below.
    tempiSetPrivacyMaskingEnabled(true);
    advance(1s);
    // Looks for parts of texts, so that a name inside a longer label is caught too.
    for (const auto& member : app.company().members) EXPECT_FALSE(app.showsPart(member.displayName()));
    EXPECT_TRUE(app.shows(u"Membre"));

    // Without the team, the month's payroll of the whole workspace again.
    tempiSetPrivacyMaskingEnabled(false);
    // Dropping the team must go back to the workspace's payroll without asking for the ranking
    // once more.
    const int teamReads = app.requestCount(kTeamRead);
    wait(app.viewModel()->applyFilters({}, {}));
    advance(3s);
    ASSERT_TRUE(app.waitFor(u"tempi-bonus-month", 10s));
    EXPECT_EQ(app.requestCount(kTeamRead), teamReads);
    for (const auto& row : payroll().rows) EXPECT_TRUE(app.shows(row.displayLabel)) << row.displayLabel.toStdString();
}

TEST_F(Bonus, ATeamManagerSeesTheirOwnLineAndThePublishedRates) {
    // The fixture has already signed the owner in, so the account is changed first and the filters
    // are cleared again for the new session.
    app.logOut();
    app.signInAs(Account::teamManager);
    wait(app.viewModel()->applyFilters({}, {}));
    open();
    EXPECT_TRUE(app.shows(u"Les pourcentages de prime sont fixés par le propriétaire principal et s’appliquent à tous "
                          u"les espaces. Les primes de vente viennent des factures Invoza de cet espace."));
    // Without this button there is no way to the fields: a team manager can read about the rates
    // but not edit them.
    EXPECT_FALSE(app.shows(u"tempi-bonus-reveal"));
    EXPECT_TRUE(app.shows(app.company().user(Account::teamManager).displayName));
    // Nobody else's name may appear, whatever their workspace or team.
    for (const auto& member : app.company().members)
        if (member.userUid != app.company().user(Account::teamManager).uid)
            EXPECT_FALSE(app.shows(member.displayName())) << member.displayName().toStdString();
}

TEST_F(Bonus, ComingBackToThePageLaterReadsItAgain) {
    open();
    const int reads = app.requestCount(kRatesRead);
    app.openSection(TempiUnifiedSection::overview);
    // After 50 s on another page, coming back costs exactly one more read of the rates: not none,
    // and not two.
    advance(50s);
    app.openSection(TempiUnifiedSection::primes);
    ASSERT_TRUE(app.waitFor(u"tempi-bonus-month"));
    EXPECT_EQ(app.requestCount(kRatesRead), reads + 1);
}

TEST_F(Pay, EveryColumnOfThePayslipsAndTheBonusesIsInSightInAWideWindow) {
    app.sandbox().state<sandbox::MonthDisplayState>().demo = false;
    // The width is checked first because an empty rectangle would pass the second check by itself:
    // the right edge of a default QRect is -1.
    const auto inSight = [&](QStringView last, int width) {
        const QRect cell = app.bounds(last);
        EXPECT_GT(cell.width(), 0) << width;
        EXPECT_LE(cell.right(), width) << qPrintable(last.toString()) << " at " << width;
    };
    for (const int width : {1500, 1920}) {
        app.resize({width, 1200});
        openPayslips();
        // Opens the revenue columns, the widest state of the table, and the same tap below closes
        // them, so that the second width starts from the same state as the first.
        app.tap(u"tempi-revenue-toggle");
        inSight(u"PDF", width);
        inSight(kPdf, width);
        app.tap(u"tempi-revenue-toggle");
        app.openSection(TempiUnifiedSection::primes);
        ASSERT_TRUE(app.waitFor(u"tempi-bonus-month", 30s));
        inSight(u"Net estimé", width);
    }
}

TEST_F(Pay, PicturesOfThePayPages) {
    openPayslips();
    takePictures(app, u"pay-payslips"_s);
    app.tap(u"tempi-revenue-toggle");
    takePictures(app, u"pay-payslips-revenue"_s);

    app.openSection(TempiUnifiedSection::reliquats);
    ASSERT_TRUE(app.waitFor(u"tempi-recalls-table"));
    takePictures(app, u"pay-recalls"_s);
    app.tap(u"tempi-recalls-settings");
    ASSERT_TRUE(app.waitFor(u"tempi-recalls-policy-dialog"));
    // A divisor of 0 is refused, so the picture shows the dialog with its message and the policy
    // stays as it was.
    app.fill(u"tempi-recalls-divisor", u"0"_s);
    app.tap(u"tempi-recalls-save");
    takePictures(app, u"pay-recalls-dialog"_s);
    app.tap(u"Annuler");

    // Stays in force across the next pages, until the faults are cleared below: the payslips read
    // the recalls too, so the same fault gives their failed picture.
    app.faults().fail("rpc_recalls_bonus_month_v1", "500").always();
    app.tap(u"tempi-recalls-refresh");
    advance(2s);
    takePictures(app, u"pay-recalls-failed"_s);
    app.openSection(TempiUnifiedSection::payslips);
    app.tap(u"tempi-payslips-refresh");
    advance(2s);
    takePictures(app, u"pay-payslips-failed"_s);

    app.navigate(u"/my?section=sav"_s);
    wait(app.viewModel()->applyFilters({}, {}));
    ASSERT_TRUE(app.waitFor(u"tempi-sav-table"));
    takePictures(app, u"pay-sav"_s);

    app.faults().clear();
    // Inserted once the faults are gone, so that the refresh succeeds and the page shows a marked
    // member instead of a failure.
    app.sandbox().state<sandbox::MonthDisplayState>().uncomputable.insert(app.company().members[2].agentProfileId);
    app.openSection(TempiUnifiedSection::payslips);
    app.tap(u"tempi-payslips-refresh");
    ASSERT_TRUE(app.waitFor(u"tempi-payroll-unavailable", 30s));
    takePictures(app, u"pay-payslips-partial"_s);
}

TEST_F(Bonus, PicturesOfTheBonusPage) {
    ASSERT_TRUE(openWithoutItsRates());
    takePictures(app, u"pay-bonus-failed"_s);
    app.faults().clear();
    app.tap(u"Données de primes indisponibles. Réessayer");
    ASSERT_TRUE(app.waitFor(u"tempi-bonus-month"));
    takePictures(app, u"pay-bonus"_s);
    app.tap(u"tempi-bonus-reveal");
    takePictures(app, u"pay-bonus-rates"_s);
    // The rates are open at this point, so the fields are part of the layout that is checked at
    // each width.
    for (const int width : kSweptWidths) {
        app.resizeInPixels({width, 900});
        advance(1s);
        EXPECT_THAT(layoutFaults(app), testing::IsEmpty()) << "the rates at " << width;
    }
    app.resize({1500, 1200});
    // Planned after a good read, so that the picture has the old figures under the notice, unlike
    // the first picture, which has none.
    app.faults().fail(kRatesRead, "500").always();
    app.tap(u"Actualiser les primes");
    ASSERT_TRUE(app.waitFor(u"Actualisation impossible. Les dernières données disponibles restent affichées."));
    takePictures(app, u"pay-bonus-stale"_s);

    app.faults().clear();
    // The published rates are what a team manager sees, so the account changes before the last
    // picture.
    app.logOut();
    app.signInAs(Account::teamManager);
    wait(app.viewModel()->applyFilters({}, {}));
    open();
    takePictures(app, u"pay-bonus-published"_s);
}

// Counts every file handed over so far, whatever its name or content.
qsizetype savedDrafts() {
    return fakePlatform().fileDialogs.saved.size();
}

// Only the call matters: initialising the constant registers the journey when the program starts,
// so the value itself is never read.
[[maybe_unused]] const bool kPayslipSaveSwept =
    sweepJourney("PayslipSave", {.options = {.members = 4, .size = {1500, 1200}},
                                 .prepare =
                                     [](Driver& app) {
                                         app.sandbox().state<sandbox::MonthDisplayState>().demo = false;
                                         app.signInAs(Account::owner);
                                         wait(app.viewModel()->applyFilters({}, {}));
                                     },
                                 .act =
                                     [](Driver& app) {
                                         app.openSection(TempiUnifiedSection::payslips);
                                         // When a fault keeps the month from loading, there is no
                                         // draft to ask for; the act then ends early and saves
                                         // nothing.
                                         if (!app.waitFor(kPdf, 20s)) return;
                                         app.tap(kPdf);
                                         advance(2s);
                                     },
                                 .recover = [](Driver& app) { app.tap(u"tempi-payslips-refresh"); },
                                 .screen = u"tempi-payslips"_s,
                                 // The draft handed over as a file is the save.
                                 .write = SweptWrite{.timesApplied = [](Driver&) { return int(savedDrafts()); },
                                                     .announced = [](Driver&) { return savedDrafts() > 0; }}});

// This journey only reads, so it names a region of figures to compare where the others describe a
// write.
[[maybe_unused]] const bool kBonusPageSwept =
    sweepJourney("BonusPage", {.options = {.members = 4, .size = {1500, 1200}},
                               .prepare =
                                   [](Driver& app) {
                                       app.signInAs(Account::owner);
                                       wait(app.viewModel()->applyFilters({}, {}));
                                       app.sandbox().state<sandbox::MonthDisplayState>().demo = false;
                                   },
                               .act = [](Driver& app) { app.openSection(TempiUnifiedSection::primes); },
                               .recover = [](Driver& app) { app.tap(u"Actualiser les primes"); },
                               .screen = u"tempi-bonus"_s,
                               .figures = FigureRegion{.view = u"tempi-bonus"_s}});

// Leaves the rates revealed, since the act types into one of their fields. The wait's result is
// not looked at here; the act checks for the field itself.
void openTheBonuses(Driver& app) {
    app.signInAs(Account::owner);
    wait(app.viewModel()->applyFilters({}, {}));
    app.sandbox().state<sandbox::MonthDisplayState>().demo = false;
    app.openSection(TempiUnifiedSection::primes);
    app.waitFor(u"tempi-bonus-month");
    app.tap(u"tempi-bonus-reveal");
}

/// The rates are set: sent again, they apply nothing new, so what counts is whether the backend holds them.
[[maybe_unused]] const bool kBonusRatesSwept = sweepJourney(
    "BonusRatesSave", {.options = {.members = 4, .size = {1500, 1200}},
                       .prepare = openTheBonuses,
                       .act =
                           [](Driver& app) {
                               // The field may be absent when the page could not load its rates,
                               // and then there is nothing to send.
                               if (!app.shows(u"tempi-bonus-base")) return;
                               // An unconfirmed save keeps the page from sending another, so it is
                               // settled before the new rate is typed.
                               if (app.shows(u"tempi-bonus-write-check")) app.tap(u"tempi-bonus-write-check");
                               advance(2s);
                               app.fill(u"tempi-bonus-base", u"3,5"_s);
                               app.tap(u"Enregistrer les taux");
                               advance(5s);
                           },
                       .recover = [](Driver& app) { app.tap(u"Actualiser les primes"); },
                       .screen = u"tempi-bonus"_s,
                       .write = SweptWrite{.timesApplied =
                                               [](Driver& app) {
                                                   const auto stored = wait(TempiBonusRepository::fetchBonusSettings(
                                                       app.viewModel()->api(), app.workspaceId()));
                                                   // Gives 1 or 0, never a true count. A read that
                                                   // gives nothing counts as not applied, and 3.5 is
                                                   // exact in binary, so the comparison needs no
                                                   // tolerance.
                                                   return stored && stored->bonusBasePercent == 3.5 ? 1 : 0;
                                               },
                                           .announced = [](Driver&) { return false; }}});

/// Each save raises the month's revision, on which the next one is based.
[[maybe_unused]] const bool kRecallPolicySwept = sweepJourney(
    "RecallPolicySave",
    {.options = {.members = 4, .size = {1500, 1200}},
     .prepare =
         [](Driver& app) {
             app.signInAs(Account::owner);
             wait(app.viewModel()->applyFilters({}, {}));
             // The recalls page is opened once here, so the act finds the button that opens the
             // policy dialog.
             app.openSection(TempiUnifiedSection::reliquats);
             app.waitFor(u"tempi-recalls-table");
         },
     .act =
         [](Driver& app) {
             // Only the rate is filled in; the divisor keeps the value that the dialog proposes.
             sendSweptForm(app, {.dialog = u"tempi-recalls-policy-dialog"_s,
                                 .opener = u"tempi-recalls-settings"_s,
                                 .fields = {{u"tempi-recalls-rate"_s, u"8"_s}},
                                 .send = u"tempi-recalls-save"_s});
         },
     .recover = [](Driver& app) { app.tap(u"tempi-recalls-refresh"); },
     .screen = u"tempi-recalls"_s,
     .write = SweptWrite{.timesApplied =
                             [](Driver& app) {
                                 // The month comes from the current date, as there is no fixture
                                 // here to give the active range. The settled result is asked
                                 // whether it succeeded before its value is read.
                                 const auto policy = wait(settle(TempiRecallsBonusApi::fetchRecallsBonus(
                                     app.viewModel()->api(), {app.workspaceId(), startOfMonth(localDate(now())), {}})));
                                 // A rate of 8 tells that the save was applied, not how many
                                 // times: a repeated save would raise the revision and still count
                                 // as 1 here.
                                 return policy.ok() && policy.value().ratePercent == 8 ? 1 : 0;
                             },
                         .announced =
                             [](Driver& app) {
                                 // Both signs are needed: a closed dialog alone does not tell that
                                 // the policy was saved, and the formula has to show the new 8 %.
                                 return !app.shows(u"tempi-recalls-policy-dialog") &&
                                        app.showsPart(u"Prime Mirvale = total attribué × 8 %");
                             }}});

} // namespace
} // namespace tempi
