/*
 * Drives the compact period host on a simulated clock and counts its reads of one backend call.
 * `show` nests two hosts and copies the scope that the innermost builder receives into `scope`, on
 * which the tests then assert. Time moves through `advance` and `finishLoads`, so a test shows
 * first, advances next and looks last. Faults set on the call before a show delay its answer or
 * make it fail.
 */
#include <gtest/gtest.h>

#include "features/compact_period/tempi_compact_period_host.h"
#include "features/compact_period/tempi_compact_period_scope.h"
#include "support/dashboard/test_dashboard.h"
#include "support/ui/pictures.h"
#include "ui/view/views.h"
#include "viewmodel/tempi_overview_demand.h"

namespace tempi {
namespace {

constexpr auto kRead = "rpc_bucket_summary_range_v1";
// Both days lie before today, so the figures of this period are settled. The test on rereading
// uses today instead.
const DateRange kTwoDays{kYesterday.addDays(-1), kYesterday};

struct CompactPeriod : DashboardTest {
    CompactPeriod() { TempiDashboardMetricDemand::select(*vm, TempiUnifiedSection::overview); }

    /// Read through a second host that only passes the scope on.
    void show(int revision = 0, bool inSight = true) {
        // Runs on each build of the inner host and overwrites `scope`, so assertions see the
        // latest build. The dereference needs a scope above this context.
        const auto read = [this](Context context) {
            scope = *TempiCompactPeriodScope::maybeOf(context);
            return View();
        };
        const View inner = TempiCompactPeriodHost{.viewModel = vm, .loads = false, .builder = read};
        window.show(Kept{.shown = inSight,
                         .child = TempiCompactPeriodHost{
                             .viewModel = vm, .platform = u"all"_s, .revision = revision, .builder = [inner](Context) {
                                 return inner;
                             }}});
    }

    void open(DateRange period) {
        vm->setCustomRange(period);
        show();
        finishLoads();
        advance(1s);
    }

    TempiCompactPeriodScope scope;
    ViewDriver window{View()};
};

TEST_F(CompactPeriod, CertifiesAPastPeriodOnceAndLetsTheDashboardLoad) {
    open(kTwoDays);
    ASSERT_TRUE(scope.summary);
    EXPECT_EQ(scope.summary->totals.trackedSeconds, totalsOf(activeMembers(workspaceId()), kTwoDays).tracked());
    EXPECT_TRUE(scope.compactExpected && !scope.provisional && vm->hasDashboardData);
    // Showing the same period at the same revision reads nothing, and five more minutes bring no
    // poll: the count stays at one.
    show();
    advance(5min);
    EXPECT_EQ(count(kRead), 1);

    // A new revision forces a read. While its answer is held for two seconds the old summary stays
    // visible but provisional, and three seconds later it is certified again.
    faults().delay(kRead, 2s);
    show(1);
    EXPECT_TRUE(scope.summary && scope.provisional);
    advance(3s);
    EXPECT_FALSE(scope.provisional);
}

TEST_F(CompactPeriod, RereadsTodayWhileInSight) {
    open({kYesterday.addDays(1), kYesterday.addDays(1)});
    EXPECT_TRUE(scope.summary && !scope.compactExpected);
    const int reads = count(kRead);
    advance(46s);
    EXPECT_EQ(count(kRead), reads + 1);
    // Out of sight the host stops rereading, though five minutes would hold several of the
    // 46-second waits used above.
    show(0, false);
    advance(5min);
    EXPECT_EQ(count(kRead), reads + 1);
}

TEST_F(CompactPeriod, NeverShowsTheLateAnswerOfAnotherPeriod) {
    faults().delay(kRead, 5s);
    vm->setCustomRange(kTwoDays);
    show();
    // One second into a five-second delay, the first period's answer is still pending when the
    // period changes. The later ten seconds give it time to arrive.
    advance(1s);
    open({kYesterday.addDays(-6), kYesterday.addDays(-4)});
    advance(10s);
    ASSERT_TRUE(scope.summary);
    // The last day tells the two periods apart: the first one would end on `kYesterday`.
    EXPECT_EQ(scope.summary->days.lastKey(), kYesterday.addDays(-4));
}

TEST_F(CompactPeriod, FallsBackOnAFailureAndTriesOnceMoreWhenTheDetailsAreReady) {
    faults().fail(kRead, "XX000").always();
    open(kTwoDays);
    EXPECT_TRUE(!scope.summary && !scope.compactExpected && vm->hasDashboardData);
    const int reads = count(kRead);
    // Two reports of ready details bring one more read, not two.
    for (int report = 0; report < 2; ++report) {
        (*scope.onDetailReady)();
        advance(1s);
    }
    EXPECT_EQ(count(kRead), reads + 1);
}

TEST_F(CompactPeriod, StaysDeniedUntilAReadSucceeds) {
    faults().fail(kRead, "42501").always();
    open(kTwoDays);
    EXPECT_TRUE(scope.denied && !scope.compactExpected && vm->errorMessage);
    // The standing failure has to go before the delay is set. The delay then opens a gap in which
    // the old denial must still show.
    faults().clear();
    faults().delay(kRead, 2s);
    show(1);
    EXPECT_TRUE(scope.denied);
    advance(3s);
    EXPECT_TRUE(!scope.denied && scope.summary);
}

TEST_F(CompactPeriod, RestartsTheDashboardLoadThatShouldHaveAdmittedIt) {
    open(kTwoDays);
    vm->compactAdmission.prepare();
    show();
    advance(10s);
    // One read comes from `open`, the other after `prepare`.
    EXPECT_EQ(count(kRead), 2);
    EXPECT_TRUE(scope.summary && !scope.provisional);
}

} // namespace
} // namespace tempi
