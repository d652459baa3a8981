/*
 * Drives the reviewer controller against a test backend signed in as a reviewer, from a route to a
 * snapshot or a French message. Each test opens a controller with a freshly fetched grant, loads
 * it with refresh or a change of selection, and compares snapshot, message and retry flag. The
 * rule behind all of them is that no data stays visible once the selection, the grant or the
 * answer is refused.
 */
#include <gtest/gtest.h>

#include "core/date_time.h"
#include "features/reviewer/tempi_reviewer_controller.h"
#include "sandbox/procedures/product_access.h"
#include "support/backend/test_backend.h"

namespace tempi {
namespace {

constexpr const char* kSnapshot = "rpc_reviewer_workspace_snapshot_v1";

struct ReviewerController : testing::Test {
    TestBackend backend{Account::reviewer};

    // The user id is passed as a function rather than a value, so the controller can notice a
    // later sign-out. The controller is also stored for TearDown, and nothing is loaded until the
    // test asks for it.
    std::shared_ptr<TempiReviewerController> open(const QString& query = {}) {
        const Json grant = wait(backend.client()->schema(u"tempi_api"_s).rpc(u"rpc_reviewer_workspace_context_v1"_s));
        auto controller =
            TempiReviewerController::create({.access = TempiReviewerAccess::parse(grant),
                                             .currentUserId = [client = backend.client()] { return client->userId(); },
                                             .routeUri = Uri::parse(u"/performance"_s + query),
                                             .repository = TempiReviewerRepository::supabase(backend.client())});
        controllers.append(controller);
        return controller;
    }

    // For changes that start a load but hand back nothing to wait on. Calls that return a future
    // are awaited directly instead.
    static void settle(const std::shared_ptr<TempiReviewerController>& controller) {
        advanceUntil([&] { return !controller->loading(); });
    }

    // Kept so that every controller is disposed even when a failed assertion leaves the test
    // early, and while the backend still exists.
    QList<std::shared_ptr<TempiReviewerController>> controllers;
    void TearDown() override {
        for (const auto& controller : controllers) controller->dispose();
    }
};

TEST_F(ReviewerController, KeepsTheRouteWithinTheGrant) {
    // Each query breaks one rule: a month that is not a first day, two parameters that are not
    // accepted, a month given twice, a foreign workspace, and a malformed profile id.
    for (const QString& query :
         {u"?month=2026-12-02"_s, u"?team_id=t"_s, u"?member_uid=u"_s, u"?month=2026-12-01&month=2026-11-01"_s,
          u"?workspace_id=other"_s, u"?agent_profile_id=not-a-uuid"_s}) {
        SCOPED_TRACE(query.toStdString());
        const auto controller = open(query);
        EXPECT_TRUE(controller->outOfScope());
        EXPECT_EQ(controller->message(), u"Cette sélection ne fait pas partie de votre accès en lecture."_s);
        EXPECT_FALSE(controller->canRetry());
        wait(controller->refresh());
        EXPECT_FALSE(controller->snapshot());
    }
    // Refresh was called for each refused route, so a zero here proves that the refusal happens
    // before anything is sent.
    EXPECT_EQ(backend.count(kSnapshot), 0);

    const auto narrowed = open(u"?month=2026-11-01&planning_date=2026-12-21"_s);
    wait(narrowed->refresh());
    EXPECT_EQ(backend.lastParameters(kSnapshot)["p_month"], "2026-11-01");
    EXPECT_EQ(backend.lastParameters(kSnapshot)["p_planning_for_date"], "2026-12-21");
}

TEST_F(ReviewerController, ChangesMonthPersonAndDateThroughAnEmptyPage) {
    const auto controller = open(u"?month=2026-12-01"_s);
    wait(controller->refresh());
    ASSERT_TRUE(controller->snapshot());
    const QString someone = controller->context()->profiles.front().id;

    controller->changeMonth(1);
    // These two checks come before the clock moves: the old snapshot must go at the moment of the
    // change, not when the new answer arrives.
    EXPECT_TRUE(controller->loading());
    EXPECT_FALSE(controller->snapshot()) << "no earlier month is shown while the next one loads";
    settle(controller);
    // One month after December 2026 also has to carry the year.
    EXPECT_EQ(controller->month(), QDate(2027, 1, 1));

    controller->selectProfile(someone);
    settle(controller);
    EXPECT_EQ(controller->snapshot()->metrics.size(), 1);
    controller->selectPlanningDate(QDate(2027, 1, 4));
    settle(controller);
    EXPECT_EQ(controller->snapshot()->planningCells.front().date, QDate(2027, 1, 4));

    // There is no settling here because an unknown profile is refused on the spot, and the
    // snapshot already shown is cleared as well.
    controller->selectProfile(u"00000000-0000-4000-8000-000000000000"_s);
    EXPECT_FALSE(controller->snapshot());
    EXPECT_EQ(controller->message(), u"Ce membre ne fait pas partie de votre accès en lecture."_s);
}

TEST_F(ReviewerController, ShutsOutWhenTheGrantEndsOrTheAnswerFails) {
    const auto controller = open();
    wait(controller->refresh());
    ASSERT_TRUE(controller->snapshot());
    // The fault hits a single call, which is why the later refresh succeeds without lifting it.
    backend.faults().fail(kSnapshot, "42501");
    wait(controller->refresh());
    EXPECT_FALSE(controller->snapshot());
    EXPECT_EQ(controller->message(),
              u"Les données en lecture sont indisponibles. Aucune donnée précédente n’est conservée."_s);
    EXPECT_TRUE(controller->canRetry());

    wait(controller->refresh());
    ASSERT_TRUE(controller->snapshot());
    // Only time passes here, with no refresh: expiry alone removes the snapshot. Unlike a failed
    // answer, an ended grant cannot be retried.
    advance(std::chrono::days(31));
    EXPECT_FALSE(controller->snapshot());
    EXPECT_EQ(controller->message(), u"Cet accès en lecture a expiré."_s);
    EXPECT_FALSE(controller->canRetry());
}

TEST_F(ReviewerController, DropsTheDataOfAUserWhoSignedOut) {
    const auto controller = open();
    wait(controller->refresh());
    backend.signOut();
    // After this call the message asks for a new check and retry is off. The refresh that follows
    // must not bring the data back.
    controller->invalidate();
    EXPECT_EQ(controller->message(), u"Votre accès doit être vérifié de nouveau."_s);
    EXPECT_FALSE(controller->canRetry());
    wait(controller->refresh());
    EXPECT_FALSE(controller->snapshot());
}

} // namespace
} // namespace tempi
