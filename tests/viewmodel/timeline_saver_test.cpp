/*
 * Tries to save a timeline adjustment whose range has no duration and checks that the saver
 * answers false without sending anything.
 */
#include "support/dashboard/test_dashboard.h"
#include "viewmodel/timeline/tempi_timeline_saver.h"

namespace tempi {
namespace {

constexpr auto kBatch = "rpc_add_timeline_adjustment_batch_r29a";
constexpr auto kPerformance = "rpc_refresh_performance_after_timeline_r33o";

using TimelineSaver = DashboardTest;

// In Paris that night, 02:00 winter time and 03:00 summer time are both 01:00 UTC, so the range
// starts and ends at the same instant.
TEST_F(TimelineSaver, ARangeThatTheClocksEmptyIsNotSavedAndSaysSo) {
    const auto operations = std::make_shared<TempiDashboardOperationController>();
    const TempiAdjustedOverview overview{vm, operations, u"history"_s, {member(0).userUid}};
    // The night that the clocks go forward in Paris, there is no 02:00 to 03:00.
    const TempiTimelineAdjustmentDraft draft{.userUid = member(0).userUid,
                                             .range = {{2025, 3, 30, 2}, {2025, 3, 30, 3}},
                                             .classification = u"productive"_s,
                                             .timezone = u"Europe/Paris"_s};
    int warnings = 0;
    // The refusal is told by the returned false alone; the callback is not called.
    EXPECT_FALSE(wait(tempiSaveTimelineAdjustment(overview, draft, [&](int, auto) { ++warnings; })));
    EXPECT_EQ(count(kBatch), 0);
    EXPECT_EQ(count(kPerformance), 0);
    EXPECT_EQ(warnings, 0);
}

} // namespace
} // namespace tempi
