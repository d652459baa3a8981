/*
 * Mounts the fraud summary on a test dashboard, checks which status and items reach the views
 * below it, then checks how a summary is worded. The builder in show() copies the summary into
 * `shown` whenever it is built. The tests inject faults, move the clock or change the scope, and
 * then read that copy.
 */
#include <gtest/gtest.h>

#include "features/fraud_summary/tempi_fraud_summary_builder.h"
#include "features/fraud_summary/tempi_fraud_summary_scope.h"
#include "support/backend/test_backend.h"
#include "support/dashboard/test_dashboard.h"
#include "support/ui/pictures.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

using enum TempiFraudSummaryStatus;
constexpr auto kRead = "rpc_fraud_review_summary_v1";

struct FraudSummary : DashboardTest {
    void show() {
        const View summary = TempiOverviewFraudSummary{vm, Builder{[this](Context context) {
                                                           shown = TempiFraudSummaryScope::maybeOf(context)->summary;
                                                           return View();
                                                       }}};
        window.show(Provide{ownerAccessScope(workspaceId()), summary});
    }

    // Declared before `window`, so it outlives the views whose builder writes to it.
    TempiFraudSummary shown;
    ViewDriver window{View()};
};

TEST_F(FraudSummary, OutlastsAFailedReloadButNotARefusal) {
    show();
    advance(1s);
    const TempiFraudSummary loaded = shown;
    ASSERT_FALSE(loaded.items.isEmpty());

    const int reads = count(kRead);
    faults().fail(kRead, "XX000");
    advance(2min);
    EXPECT_GT(count(kRead), reads);
    EXPECT_EQ(shown, loaded);
    // Unlike the failure above, a refusal (SQLSTATE 42501, insufficient privilege) withdraws the
    // loaded summary. The fault is spent by then, so a later read makes it ready again.
    faults().fail(kRead, "42501");
    advance(2min);
    EXPECT_EQ(shown.status, unavailable);
    advance(2min);
    EXPECT_EQ(shown.status, ready);
}

TEST_F(FraudSummary, NeverShowsTheAnswerOfAnEarlierScope) {
    faults().delay(kRead, 5s);
    show();
    EXPECT_EQ(shown.status, loading);
    // The first scope's answer is still held back here; ten seconds let it arrive late, when it
    // must no longer count.
    vm->applyFilters({}, member(0).userUid);
    advance(10s);
    EXPECT_EQ(shown.status, ready);
    for (const TempiFraudSummaryItem& item : shown.items) EXPECT_EQ(item.userUid, member(0).userUid);

    const int reads = count(kRead);
    vm->selectedWorkspaceId.reset();
    show();
    EXPECT_EQ(shown.status, unavailable);
    EXPECT_EQ(count(kRead), reads);
}

TEST(FraudSummaryValue, ReadsAsDeductions) {
    const auto value = [](double confirmed, std::optional<double> estimate) {
        return tempiFraudSummaryValue(
            {ready, false, {{.provisionalFraudFcfa = estimate, .confirmedAmountFcfa = confirmed}}});
    };
    // 2.5 rounds to 3 and is shown as a deduction; a missing estimate, below, reads differently
    // from an estimate of zero.
    EXPECT_EQ(value(2.5, 1200), u"-3 FCFA confirmé · -1 200 FCFA provisoire"_s);
    EXPECT_EQ(value(0, 0), u"0 FCFA · provisoire"_s);
    EXPECT_EQ(value(0, {}), u"0 FCFA confirmé · estimation indisponible"_s);
    EXPECT_EQ(tempiFraudSummaryValue(kTempiHiddenFraudSummary), u"Privé"_s);
}

} // namespace
} // namespace tempi
