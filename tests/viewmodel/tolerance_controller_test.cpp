/*
 * Exercises the controller of the productivity tolerance settings through a real service and
 * repository on top of the test API, with faults and delays placed on single RPCs. The policy is
 * loaded first, and the history and comparison depend on it: they wait for it, and are not read if
 * it cannot be edited. A saved change then renews the policy and its details before the owner's
 * callback runs. Request counts and the last parameters sent show what the controller asked for.
 */
#include "support/data/test_api.h"
#include "viewmodel/tempi_productivity_tolerance_controller.h"

namespace tempi {
namespace {

constexpr const char* kPolicy = "rpc_productivity_tolerance_policy_r22a";
constexpr const char* kHistory = "rpc_productivity_tolerance_history_r22a";
constexpr const char* kComparison = "rpc_productivity_tolerance_comparison_r22a";
constexpr const char* kBaseline = "rpc_set_tolerance_baseline_r22a";
constexpr const char* kAppend = "rpc_append_tolerance_future_r22a";
constexpr const char* kMode = "rpc_set_tolerance_mode_r22a";

using Controller = TempiProductivityToleranceController;

struct ToleranceController : testing::Test, TestApi {
    // The controller comes back unloaded, so each test decides when the first request leaves and
    // can set its faults before that.
    std::shared_ptr<Controller> make(Task<> onChanged = {}) {
        return std::make_shared<Controller>(
            Controller::Inputs{.onChanged = std::move(onChanged),
                               .service = std::make_shared<TempiService>(std::make_shared<TempiRepository>(api)),
                               .timezone = kCompanyZone,
                               .workspaceId = workspaceId()});
    }
};

TEST_F(ToleranceController, APolicyThatCannotBeReadEndsTheLoadWithItsMessage) {
    faults().fail(kPolicy, "57014");
    const auto controller = make();
    // Loading is already true before load is called, so a view never takes the unread policy for a
    // finished one.
    EXPECT_TRUE(controller->loading());
    wait(controller->load());
    EXPECT_FALSE(controller->loading());
    EXPECT_EQ(controller->policy(), std::nullopt);
    EXPECT_EQ(controller->error(), u"La configuration de productivité est indisponible."_s);
}

TEST_F(ToleranceController, AReadOnlyPolicyLoadsNoDetailsAndRefusesEveryChange) {
    overwrite(kPolicy, {{"can_edit", false}});
    const auto controller = make();
    wait(controller->load());
    ASSERT_TRUE(controller->policy());
    // Each of these calls must still complete, as waiting on them shows, even though none may send
    // a request.
    wait(controller->loadFutureDetails());
    wait(controller->saveBaseline(60));
    wait(controller->appendFuture(30));
    wait(controller->setFutureIncluded(false));
    wait(controller->nextMonth());
    for (const char* request : {kHistory, kComparison, kBaseline, kAppend, kMode}) EXPECT_EQ(count(request), 0);
    EXPECT_EQ(controller->selectedMonth(), QDate(2026, 4, 1));
    EXPECT_EQ(controller->comparison(), std::nullopt);
}

TEST_F(ToleranceController, DetailsAskedForBeforeThePolicyFollowItOnce) {
    const auto controller = make();
    // The policy's answer is held back for a second, so the call for details arrives while the
    // load is still under way.
    faults().delay(kPolicy, 1s);
    const Future<void> loading = controller->load();
    // This returns before any detail is read. The wish is remembered, and the load carries it out
    // once the policy is there, which is why waiting on the load covers the details too.
    wait(controller->loadFutureDetails());
    EXPECT_EQ(count(kHistory), 0);
    advance(2s);
    wait(loading);
    EXPECT_EQ(count(kHistory), 1);
    EXPECT_EQ(count(kComparison), 1);
    EXPECT_TRUE(controller->comparison());
    EXPECT_FALSE(controller->loading() || controller->detailsLoading() || controller->comparisonLoading());
}

TEST_F(ToleranceController, TheComparedMonthCrossesTheYearBothWays) {
    const auto controller = make();
    wait(controller->load());
    // Going back from March 2026 through February and January, the third step ends in December
    // 2025. Both bounds sent are days of the month, the last one included.
    for (int step = 0; step < 3; ++step) wait(controller->previousMonth());
    EXPECT_EQ(lastParameters(kComparison)["p_start"], Json("2025-12-01"));
    EXPECT_EQ(lastParameters(kComparison)["p_end"], Json("2025-12-31"));
    wait(controller->nextMonth());
    EXPECT_EQ(controller->selectedMonth(), QDate(2026, 1, 1));
    EXPECT_EQ(lastParameters(kComparison)["p_end"], Json("2026-01-31"));
    EXPECT_EQ(lastParameters(kComparison)["p_timezone"], Json(kCompanyZone));
}

TEST_F(ToleranceController, ARefusedChangeKeepsThePolicyAndAnAcceptedOneTellsTheDashboardOnceAfterItsDetails) {
    int told = 0;
    // Declared before it is made, because the callback captures it by reference and reads it only
    // after the assignment.
    std::shared_ptr<Controller> controller;
    controller = make([&] {
        ++told;
        // The new policy and its details are in place by now.
        EXPECT_EQ(controller->policy()->baselineSeconds, 90);
        // One read comes from the explicit call below and one from the accepted save. The refused
        // save adds none, or this would be 3.
        EXPECT_EQ(count(kHistory), 2);
        EXPECT_FALSE(controller->saving());
        return Future<void>::ready();
    });
    wait(controller->load());
    wait(controller->loadFutureDetails());
    const auto before = controller->policy();

    // The fault strikes one request only, so the same save succeeds when repeated.
    faults().fail(kBaseline, "42501");
    wait(controller->saveBaseline(90));
    EXPECT_EQ(controller->policy(), before);
    EXPECT_EQ(controller->error(), u"Enregistrement refusé ou indisponible."_s);
    EXPECT_FALSE(controller->saving());

    wait(controller->saveBaseline(90));
    // A single call over both saves means that the refused one told nothing.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(controller->error(), std::nullopt);
    EXPECT_GT(controller->policy()->timelineRevision, before->timelineRevision);
}

TEST_F(ToleranceController, NothingIsToldOnceDisposed) {
    const auto controller = make();
    int notifications = 0;
    const Subscription listening = controller->listen([&] { ++notifications; });
    faults().delay(kPolicy, 1s);
    const Future<void> loading = controller->load();
    // Taken once the load has begun, so that what it announces at its start does not count against
    // the check.
    const int before = notifications;
    controller->dispose();
    advance(2s);
    // The load's future still completes after disposal, but the late answer is dropped: no
    // listener hears of it and no policy is kept.
    wait(loading);
    EXPECT_EQ(notifications, before);
    EXPECT_EQ(controller->policy(), std::nullopt);
}

} // namespace
} // namespace tempi
