/*
 * Checks the exact French text that the pay views give for known figures: the payroll, recalls and
 * SAV tables, the bonus summary, the bonus settings card and the payslip PDF. The payroll, payslip
 * and summary tests start from one shared complete row and change copies of it, so a test states
 * just the field it is about. Table functions are called directly, the card is driven through a
 * window, and the PDF is built and then read back by pdftotext and pdfinfo, which must be
 * installed. Privacy masking and the deployment are process-wide, so a test that changes them puts
 * them back before it ends.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/errors.h"
#include "domain/people/tempi_privacy.h"
#include "features/pay/tempi_bonus_settings_panel.h"
#include "features/pay/tempi_payroll_table.h"
#include "features/pay/tempi_payslip_draft.h"
#include "features/pay/tempi_recalls_panel.h"
#include "features/pay/tempi_sav_panel.h"
#include "platform/deployment.h"
#include "support/core/test_world.h"
#include "support/platform/fake_platform.h"
#include "support/ui/pictures.h"

namespace tempi {
namespace {

// The net agrees with its parts: 100000 + 20600 + 5000 + 3000 - 1500 = 127100. The views are given
// the net and not asked to derive it, so a change to one amount here needs the net and the
// expected strings changed by hand.
TempiStatTeamRow complete() {
    return {.agentProfileId = u"a"_s,
            .displayLabel = u"Hélène Ékotto"_s,
            .salesTotalFcfa = 412000,
            .salesBonusFcfa = 20600,
            .performanceBonusFcfa = 5000,
            .recallBonusFcfa = 3000,
            .recallBonusComplete = true,
            .sanctionsFcfa = 1500,
            .rank = 1,
            .salaryNoteFcfa = 100000,
            .netFcfa = 127100};
}

// The row is the same whichever way the flag is set, so a column that disappears does so because
// of the flag and not for want of a value.
TempiStatTeamResult month(bool salesVisible) {
    return {.workspaceId = u"w"_s,
            .start = QDate(2026, 3, 1),
            .end = QDate(2026, 3, 31),
            .salesVisible = salesVisible,
            .rows = {complete()}};
}

/// pdftotext's reading of the document, and pdfinfo's.
std::pair<QString, QString> readPdf(const QByteArray& bytes) {
    // The folder is deleted when the function returns, so both programs must have finished by
    // then. This is why each run is waited for and its output copied into a string.
    QTemporaryDir folder;
    const QString path = folder.filePath(u"draft.pdf"_s);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the buffered bytes to disk; without it the other programs could read a
    // truncated document.
    file.close();
    // Runs a reader whose last argument is "-", which makes pdftotext write to standard output
    // instead of to a file beside the PDF. pdfinfo takes the path alone, so it is started
    // separately below.
    const auto run = [&](const QString& program, QStringList arguments) {
        QProcess process;
        process.start(program, arguments << path << u"-"_s);
        // Gives up after 20 seconds. A program that is missing or too slow yields an incomplete or
        // empty string, which then fails the caller's text checks.
        process.waitForFinished(20000);
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    QProcess info;
    info.start(u"pdfinfo"_s, {path});
    info.waitForFinished(20000);
    return {run(u"pdftotext"_s, {u"-raw"_s}), QString::fromUtf8(info.readAllStandardOutput())};
}

// Two flags choose the columns. Payslips mode drops the rank and adds the PDF column; hidden sales
// remove the turnover, and outside payslips mode the salary as well. The six pay columns stay in
// all four cases.
TEST(PayrollTable, ColumnsFollowThePayVisibilityAndThePayslipsMode) {
    struct Case {
        bool salesVisible, payslips;
        QStringList titles;
    };
    // The shared middle of every expected list, in display order.
    const QStringList pay{u"Prime vente"_s,   u"Prime performance"_s, u"SAV"_s,
                          u"Prime relance"_s, u"Sanctions"_s,         u"Net estimé"_s};
    const QList<Case> cases{
        {true, false, QStringList{u"Agent"_s, u"Rang"_s, u"Salaire note"_s, u"CA du mois"_s} + pay},
        {false, false, QStringList{u"Agent"_s, u"Rang"_s} + pay},
        {true, true, QStringList{u"Agent"_s, u"Salaire note"_s, u"CA du mois"_s} + pay + QStringList{u"PDF"_s}},
        // Without the pay-visibility flag the payslips still show the salary, never the turnover.
        {false, true, QStringList{u"Agent"_s, u"Salaire note"_s} + pay + QStringList{u"PDF"_s}},
    };
    for (const auto& c : cases) {
        // Titles and cells come from two functions that must agree on the columns. With sales
        // visible and payslips on there are ten titles and nine cells, as the PDF button is not
        // text.
        EXPECT_EQ(tempiPayrollTitles(month(c.salesVisible), c.payslips), c.titles);
        // Every line has a cell under each title, the PDF button's apart.
        EXPECT_EQ(tempiPayrollCells(complete(), month(c.salesVisible), c.payslips, false, false).size(),
                  c.titles.size() - (c.payslips ? 1 : 0));
    }
}

// The last two arguments of the cell function are separate switches: the first reveals the
// turnover, the second masks the name.
TEST(PayrollTable, CellsWriteMoneyDeductionsAndMaskedNames) {
    const auto cells = tempiPayrollCells(complete(), month(true), false, false, false);
    // A positive sanction of 1500 is written as a deduction with a minus sign. The turnover stays
    // as dots even though the month allows it, because it has not been revealed. The SAV cell
    // reads zero, as the row sets no such bonus.
    EXPECT_EQ(cells, (QStringList{u"Hélène Ékotto"_s, u"#1"_s, u"100 000 FCFA"_s, u"••••"_s, u"20 600 FCFA"_s,
                                  u"5 000 FCFA"_s, u"0 FCFA"_s, u"3 000 FCFA"_s, u"-1 500 FCFA"_s, u"127 100 FCFA"_s}));
    // Index 3 is the turnover cell only with sales visible and payslips off; in payslips mode the
    // rank is gone and the cells after it move one place left.
    EXPECT_EQ(tempiPayrollCells(complete(), month(true), false, true, false)[3], u"412 000 FCFA"_s);

    // Takes away each value that can be unknown. The recall amount of 3000 is still in the row,
    // but with its completeness flag off the cell must show a dash and not a figure that may be
    // too low.
    auto unknown = complete();
    unknown.rank = 0;
    unknown.recallBonusComplete = false;
    unknown.sanctionsFcfa.reset();
    unknown.netFcfa.reset();
    unknown.salaryNoteFcfa.reset();
    EXPECT_EQ(tempiPayrollCells(unknown, month(true), false, false, true),
              (QStringList{u"Membre"_s, u"—"_s, u"—"_s, u"••••"_s, u"20 600 FCFA"_s, u"5 000 FCFA"_s, u"0 FCFA"_s,
                           u"—"_s, u"—"_s, u"—"_s}));

    // An empty optional means no filter, so the single row is kept, whereas a set without that
    // agent's id removes it. A month that has not been loaded gives no rows instead of failing.
    EXPECT_EQ(tempiPayrollVisibleRows(month(true), QSet<QString>{u"b"_s}).size(), 0);
    EXPECT_EQ(tempiPayrollVisibleRows(month(true), std::nullopt).size(), 1);
    EXPECT_TRUE(tempiPayrollVisibleRows(std::nullopt, std::nullopt).isEmpty());
}

// Reads the finished document back instead of inspecting the drawing calls, so a glyph the
// embedded font cannot map to text shows up as a missing phrase.
TEST(PayslipDraft, OneA4PageSaysTheLineWithEveryAccent) {
    const QByteArray bytes = wait(tempiBuildPayslipDraft(complete(), QDate(2026, 3, 1), QDate(2026, 3, 31)));
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    // Leaves a copy for viewing when the variable names a folder. A copy that cannot be opened is
    // skipped and does not fail the test.
    if (const QString keep = qEnvironmentVariable("TEMPIRO_PICTURES"); !keep.isEmpty()) {
        QFile copy(keep + u"/payslip-draft.pdf"_s);
        if (copy.open(QIODevice::WriteOnly)) copy.write(bytes);
    }
    const auto [text, info] = readPdf(bytes);
    // The newline after the 1 matters: without it a document of 10 or more pages could match too.
    EXPECT_TRUE(info.contains(QRegularExpression(u"Pages: +1\n"_s))) << info.toStdString();
    EXPECT_TRUE(info.contains(u"595 x 842 pts (A4)"_s)) << info.toStdString();
    // Whitespace is collapsed before the search, so a phrase that pdftotext breaks over two lines
    // is still found. The text is printed in full on failure.
    for (const QString& expected :
         {u"Tempiro"_s, u"BULLETIN DE PAIE - BROUILLON"_s, u"Hélène Ékotto"_s, u"Période : 01/03/2026 - 31/03/2026"_s,
          u"Rubrique"_s, u"Montant"_s, u"Salaire note (Performance)"_s, u"100 000 FCFA"_s,
          u"Prime SAV - en préparation"_s, u"Prime de relance (Mirvale)"_s, u"Sanctions enregistrées"_s,
          u"-1 500 FCFA"_s, u"NET ESTIMÉ"_s, u"127 100 FCFA"_s, u"NON VALIDÉ - NON PAYÉ"_s,
          u"Les alertes de fraude ne sont pas déduites automatiquement."_s, u"Validation humaine requise avant"_s})
        EXPECT_TRUE(text.simplified().contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

// Zero sanctions are a known amount, unlike an absent one: they print as "0 FCFA", with no minus
// sign and no dash.
TEST(PayslipDraft, MaskingPrintsMemberAndNoSanctionPrintsZero) {
    auto row = complete();
    row.sanctionsFcfa = 0;
    // Masking is a process-wide switch here and not an argument as in the payroll cells. It must
    // stay on until the document is built, and go off before other tests compare real names.
    tempiSetPrivacyMaskingEnabled(true);
    const QByteArray bytes = wait(tempiBuildPayslipDraft(row, QDate(2026, 1, 1), QDate(2026, 1, 31)));
    tempiSetPrivacyMaskingEnabled(false);
    const QString text = readPdf(bytes).first.simplified();
    EXPECT_TRUE(text.contains(u"Membre"_s));
    EXPECT_FALSE(text.contains(u"Hélène"_s));
    EXPECT_TRUE(text.contains(u"Sanctions enregistrées 0 FCFA"_s)) << text.toStdString();
    // Index 5 is the sanctions line, so inserting a line before it in the payslip means moving
    // this index.
    EXPECT_EQ(tempiPayslipLines(row)[5].second, u"0 FCFA"_s);
}

// The order of the checks is what is tested. The configured font does not exist, so had it been
// read first, a StateError would come out instead of the FormatError expected for the incomplete
// line.
TEST(PayslipDraft, AnIncompleteLineIsRefusedBeforeAnyFontIsRead) {
    auto partial = complete();
    partial.recallBonusComplete = false;
    processWide<Deployment>() = Deployment(JsonObject{{"payslip_regular_font", "/nowhere/missing.ttf"}});
    // Catches FormatError alone and compares its message. Any other exception passes through and
    // fails the test, and a build that succeeds returns false.
    const auto refused = [](const TempiStatTeamRow& row, QDate start, QDate end) {
        try {
            wait(tempiBuildPayslipDraft(row, start, end));
        } catch (const FormatError& error) {
            return error.message() == u"Incomplete payslip.";
        }
        return false;
    };
    EXPECT_TRUE(refused(partial, QDate(2026, 3, 1), QDate(2026, 3, 31)));
    // The row is complete here; it is the period that ends before it starts that gets the same
    // refusal.
    EXPECT_TRUE(refused(complete(), QDate(2026, 3, 31), QDate(2026, 3, 1)));
    // A complete line with a font that is not there fails otherwise.
    EXPECT_THROW(wait(tempiBuildPayslipDraft(complete(), QDate(2026, 3, 1), QDate(2026, 3, 31))), StateError);
    // Without this the missing font would stay configured for the tests that follow in this
    // process.
    installFakePlatform();
}

TEST(PayslipDraft, SavedUnderTheMonthsNameAndTheDeploymentsTypefaces) {
    // The name uses the year and month and ignores the day. The month is padded to two digits, the
    // year is not: January 2026 gives 2026-01 and November 987 gives 987-11.
    EXPECT_EQ(tempiPayslipFileName(QDate(2026, 1, 20)), u"bulletin-brouillon-2026-01.pdf"_s);
    EXPECT_EQ(tempiPayslipFileName(QDate(987, 11, 2)), u"bulletin-brouillon-987-11.pdf"_s);
    // The list holds the regular typeface first and the bold one last. The deployment can replace
    // one of them; a .woff path is already refused when the deployment is constructed, before any
    // payslip is asked for.
    EXPECT_TRUE(tempiPayslipFontFiles().first().endsWith(u"fonts/Inter-Regular.otf"_s));
    EXPECT_THROW(Deployment(JsonObject{{"payslip_bold_font", "/fonts/bold.woff"}}), FormatError);
    processWide<Deployment>() = Deployment(JsonObject{{"payslip_bold_font", "/fonts/Corporate-Bold.ttf"}});
    EXPECT_EQ(tempiPayslipFontFiles().last(), u"/fonts/Corporate-Bold.ttf"_s);
    // The bold path set above was only needed as a string. The share below really builds a PDF, so
    // the fake platform is installed again first.
    installFakePlatform();

    // Sharing goes through the file dialog of the platform, where the fake records the name and
    // the bytes. One call must save exactly one file.
    wait(tempiSharePayslipDraft(complete(), QDate(2026, 3, 1), QDate(2026, 3, 31)));
    ASSERT_EQ(fakePlatform().fileDialogs.saved.size(), 1);
    EXPECT_EQ(fakePlatform().fileDialogs.saved.first().fileName, u"bulletin-brouillon-2026-03.pdf"_s);
    EXPECT_TRUE(fakePlatform().fileDialogs.saved.first().bytes.startsWith("%PDF"));
}

// A rate is accepted from 0 to 100 with both ends included, a divisor above 0 and up to 1000. A
// comma is the decimal sign and surrounding spaces are ignored, so " 7,5 " reads as 7.5.
TEST(RecallsPolicy, RatesAndDivisorsAreReadAsTyped) {
    struct Case {
        QString rate, divisor;
        std::optional<std::pair<double, double>> read;
    };
    const QList<Case> cases{{u"100"_s, u"1000"_s, std::pair(100.0, 1000.0)},
                            {u" 7,5 "_s, u"0,5"_s, std::pair(7.5, 0.5)},
                            {u"0"_s, u"1"_s, std::pair(0.0, 1.0)},
                            {u"100,5"_s, u"100"_s, {}},
                            {u"-1"_s, u"100"_s, {}},
                            {u"5"_s, u"0"_s, {}},
                            {u"5"_s, u"1001"_s, {}},
                            {u"cinq"_s, u"100"_s, {}}};
    for (const Case& c : cases) {
        const auto input = tempiReadRecallsPolicy(c.rate, c.divisor);
        // Must stop the test on a mismatch, since the policy is dereferenced below. A refused
        // entry has no policy and must carry an error text instead.
        ASSERT_EQ(input.policy.has_value(), c.read.has_value())
            << c.rate.toStdString() << " " << c.divisor.toStdString();
        if (c.read)
            EXPECT_EQ(std::pair(input.policy->ratePercent, input.policy->divisor), *c.read);
        else
            EXPECT_FALSE(input.error.isEmpty());
    }
    // Unlike amounts of money, these numbers have no thousands separator: 1000 stays "1000". A
    // whole value has no decimals and a fraction is written with a comma.
    EXPECT_EQ(tempiRecallsPlainNumber(5), u"5"_s);
    EXPECT_EQ(tempiRecallsPlainNumber(1000), u"1000"_s);
    EXPECT_EQ(tempiRecallsPlainNumber(0.5), u"0,5"_s);
}

// A partial row still shows its known bonus of 4000, marked as partial, so that it is not taken
// for the final amount.
TEST(RecallsTable, PartialAndUnavailableRowsSayWhatIsKnown) {
    const TempiRecallsBonus ready{.sourceReady = true, .canViewTurnover = true};
    const TempiRecallsBonusRow partial{.agentProfileId = u"a"_s,
                                       .agentCode = u"A7"_s,
                                       .displayLabel = u"Awa"_s,
                                       .status = u"partial_attribution"_s,
                                       .eligibleTotalFcfa = 90000,
                                       .knownBonusFcfa = 4000,
                                       .receiptCount = 3};
    EXPECT_EQ(tempiRecallsCells(partial, ready, true, false),
              (QStringList{u"Awa (A7)"_s, u"3"_s, u"90 000 FCFA"_s, u"4 000 FCFA (partielle)"_s,
                           u"Attribution à compléter"_s}));
    // The copy keeps the figures 3, 90000 and 4000, yet none may appear once the source is
    // unavailable. The turnover cell is gone as well, which leaves four cells instead of five.
    auto unavailable = partial;
    unavailable.status = u"source_unavailable"_s;
    EXPECT_EQ(tempiRecallsCells(unavailable, {}, false, true),
              (QStringList{u"Membre"_s, u"—"_s, u"—"_s, u"Indisponible"_s}));
}

// A missing code is written as a dash in the brackets, and a whole rating keeps two decimals.
// Masking replaces name and code together, so the first cell has no brackets left.
TEST(SavTable, AnAgentWithoutCodeAndAWholeRating) {
    const TempiSavRow row{.displayLabel = u"Éloïse"_s,
                          .category = u"Service client"_s,
                          .ratingAverage = 4,
                          .responsesCount = 12,
                          .bonusFcfa = 3000};
    EXPECT_EQ(tempiSavCells(row, false),
              (QStringList{u"Éloïse (-)"_s, u"Service client"_s, u"4,00"_s, u"12"_s, u"3 000 FCFA"_s}));
    EXPECT_EQ(tempiSavCells(row, true).first(), u"Membre"_s);
}

// The three values are the sales bonus, the performance bonus and the net. Each is judged alone:
// with one net missing out of two, the bonuses still add up to 41200 and 10000, but the net is
// unavailable instead of a misleading 127100. No lines at all give no sums, not zeros.
TEST(BonusSummary, ASumIsUnavailableWhenAnyLineLacksIt) {
    auto unknownNet = complete();
    unknownNet.agentProfileId = u"b"_s;
    unknownNet.netFcfa.reset();
    struct Case {
        QList<TempiStatTeamRow> rows;
        std::array<QString, 3> values;
    };
    const QList<Case> cases{
        {{}, {u"Indisponible"_s, u"Indisponible"_s, u"Indisponible"_s}},
        {{complete()}, {u"20 600 FCFA"_s, u"5 000 FCFA"_s, u"127 100 FCFA"_s}},
        {{complete(), unknownNet}, {u"41 200 FCFA"_s, u"10 000 FCFA"_s, u"Indisponible"_s}},
    };
    for (const Case& c : cases) EXPECT_EQ(tempiBonusSummaryValues(c.rows), c.values) << c.rows.size();
}

// The rates start hidden. The fields are absent from the window until revealed, not just covered.
TEST(BonusSettingsCard, TheRatesShowWhenAskedAndTheSaveButtonSends) {
    int saves = 0;
    const auto card = [&](bool saving) {
        return TempiBonusSettingsCard{.editable = true,
                                      .saving = saving,
                                      .base = makeTextController(u"1.0"_s),
                                      .reduction = makeTextController(u"0.0"_s),
                                      .performance = makeTextController(u"5.0"_s),
                                      .onSave = [&] { ++saves; }};
    };
    const TempiBonusSettingsCard idle = card(false);
    ViewDriver window(idle, {1400, 300});
    EXPECT_TRUE(window.shows(u"Afficher les taux"));
    EXPECT_FALSE(window.shows(u"tempi-bonus-base"));

    window.tap(u"tempi-bonus-reveal");
    EXPECT_TRUE(window.shows(u"Masquer les taux"));
    EXPECT_TRUE(window.texts(u"tempi-bonus-base").contains(u"1.0"_s));
    EXPECT_TRUE(window.texts(u"tempi-bonus-performance").contains(u"5.0"_s));
    window.tap(u"Enregistrer les taux");
    EXPECT_EQ(saves, 1);

    // While a save runs nothing can be sent again.
    auto saving = idle;
    // The copy differs from the idle card in this flag alone, so the unchanged count after the
    // next tap is due to the flag.
    saving.saving = true;
    window.show(saving);
    window.tap(u"Enregistrer les taux");
    EXPECT_EQ(saves, 1);

    // The tap hides the rates, which shows that the card stayed revealed through both updates; a
    // card that had been reset would be opened by it.
    window.show(idle);
    window.tap(u"tempi-bonus-reveal");
    EXPECT_TRUE(window.shows(u"Afficher les taux"));
    EXPECT_FALSE(window.shows(u"tempi-bonus-base"));
}

} // namespace
} // namespace tempi
