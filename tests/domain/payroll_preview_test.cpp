/*
 * Checks how a payroll line is put together from a graded month, a recall bonus and a sum of
 * sanctions, and how that sum is drawn from the ledger. Figures that are merely unknown leave the
 * net empty, while impossible ones throw. The three builders describe the same agent by default,
 * so each test changes only what it is about.
 */
#include "core/errors.h"
#include "domain/activity/tempi_productivity_rules.h"
#include "domain/pay/tempi_payroll_preview.h"

namespace tempi {
namespace {

/// A graded month: salary by note 100 000, sales bonus 20 000, performance bonus 5 000.
TempiPerformanceRow graded(const QString& agent = u"a"_s) {
    TempiPerformanceRow row;
    row.agentProfileId = agent;
    row.displayLabel = u"Awa"_s;
    row.rank = 2;
    row.salesTotalFcfa = 400000;
    row.reportedSalesBonusFcfa = 20000;
    row.performanceBonusFcfa = 5000;
    row.productivityAlgorithmVersion = kTempiFraudNetAlgorithmVersion;
    // The salary and the performance bonus depend on this state: with "unknown" in its place, both
    // come out empty.
    row.cacheState = u"fresh"_s;
    row.monthlyPerformance = TempiMonthlyPerformance{.note = 17, .salaryNoteFcfa = 100000};
    return row;
}

// The status follows the amount: without one, the row is a partial attribution and not a complete
// row with a hole.
TempiRecallsBonusRow recall(const QString& agent = u"a"_s, std::optional<double> amount = 3000) {
    return {.agentProfileId = agent, .status = amount ? u"complete"_s : u"partial_attribution"_s, .amountFcfa = amount};
}

TempiAttendanceSanction sanction(QString type, double amount, QString status = u"validated"_s) {
    return {.agentProfileId = u"a"_s, .type = std::move(type), .amountFcfa = amount, .status = std::move(status)};
}

TEST(PayrollPreview, TheNetAddsThePayAndTakesOffTheSanctions) {
    const auto row = tempiPayrollPreviewRow(graded(), recall(), 1500);
    // 126 500 in all.
    EXPECT_EQ(row.netFcfa, 100000 + 20000 + 5000 + 3000 - 1500);
    EXPECT_EQ(row.salaryNoteFcfa, 100000);
    EXPECT_TRUE(row.recallBonusComplete);
    EXPECT_EQ(row.rank, 2);
    // No after-sales figure is set on the row, and that counts as zero; it does not make the net
    // unknown.
    EXPECT_EQ(row.savBonusFcfa, 0);

    // Sanctions beyond the pay leave nothing, never less.
    EXPECT_EQ(tempiPayrollPreviewRow(graded(), recall(), 1e6).netFcfa, 0);

    // The provisional sanctions of the row win over the ledger.
    auto provisional = graded();
    // The 700 replaces the 1 500 passed in; the two are not added.
    provisional.provisionalExistingSanctionsFcfa = 700;
    EXPECT_EQ(tempiPayrollPreviewRow(provisional, recall(), 1500).sanctionsFcfa, 700);

    // The month's progress gives the salary and the note while the month runs.
    auto running = graded();
    running.monthlyPerformance->progress = TempiMonthProgress{.note = 12, .salaryNoteFcfa = 60000};
    EXPECT_EQ(tempiPayrollPreviewRow(running, recall(), 0).salaryNoteFcfa, 60000);
}

TEST(PayrollPreview, AnUnknownFigureLeavesNoNet) {
    // A recall bonus without an amount and a missing recall row both leave the net open; taking
    // either as zero would understate the pay.
    EXPECT_FALSE(tempiPayrollPreviewRow(graded(), recall(u"a"_s, std::nullopt), 0).netFcfa);
    EXPECT_FALSE(tempiPayrollPreviewRow(graded(), std::nullopt, 0).netFcfa);
    // An unread ledger: no sanctions, so no net.
    const auto unread = tempiPayrollPreviewRow(graded(), recall(), std::nullopt);
    EXPECT_FALSE(unread.sanctionsFcfa);
    EXPECT_FALSE(unread.netFcfa);

    auto unknown = graded();
    unknown.cacheState = u"unknown"_s;
    const auto row = tempiPayrollPreviewRow(unknown, recall(), 0);
    EXPECT_FALSE(row.salaryNoteFcfa);
    EXPECT_FALSE(row.performanceBonusFcfa);
    EXPECT_FALSE(row.netFcfa);
    // The sales figures do not depend on the grading, so they stay visible when the net cannot be
    // given.
    EXPECT_EQ(row.salesBonusFcfa, 20000);
    EXPECT_EQ(row.salesTotalFcfa, 400000);
}

TEST(PayrollPreview, InconsistentFiguresFailTheMonth) {
    auto negative = graded();
    negative.reportedSalesBonusFcfa = -1;
    EXPECT_THROW(tempiPayrollPreviewRow(negative, recall(), 0), FormatError);
    // The recall row must belong to the agent of the performance row; otherwise one agent would be
    // paid another's bonus.
    EXPECT_THROW(tempiPayrollPreviewRow(graded(), recall(u"b"_s), 0), FormatError);
    EXPECT_THROW(tempiPayrollPreviewRow(graded(), recall(u"a"_s, -5), 0), FormatError);
}

TEST(PayrollPreview, TheLedgerDeductsWhatTheScreensSayIsDeducted) {
    auto cancelled = sanction(u"lateness"_s, 900);
    cancelled.isCancelled = true;
    // Pending website sanctions are not deducted yet; the validated one of 300 below is.
    auto pendingWebsite = sanction(u"website_usage"_s, 2000, u"pending"_s);
    auto appliedFraud = sanction(u"fraud"_s, 4000, u"applied"_s);
    appliedFraud.isApplied = true;
    auto otherAgent = sanction(u"lateness"_s, 10000);
    otherAgent.agentProfileId = u"b"_s;

    const auto sums = tempiPayrollLedgerSums({
        sanction(u"lateness"_s, 500),
        sanction(u"unauthorized_absence"_s, -1000), // stored negative: still a deduction
        cancelled,
        pendingWebsite,
        sanction(u"website_usage"_s, 300, u"validated"_s),
        sanction(u"fraud"_s, 7000, u"pending"_s), // an alert the ledger hides
        appliedFraud,
        otherAgent,
    });
    // 5 800: the cancelled 900, the pending 2 000 and the pending fraud alert of 7 000 are left
    // out.
    EXPECT_EQ(sums.value(u"a"_s), 500 + 1000 + 300 + 4000);
    EXPECT_EQ(sums.value(u"b"_s), 10000);
    // An agent without sanctions has no entry, which is not the same as an unread ledger: passing
    // "no value" on for that agent would leave the net empty.
    EXPECT_FALSE(sums.contains(u"c"_s));
}

} // namespace
} // namespace tempi
