/*
 * Exercises the queue that sends planning writes one after another and reports what became of
 * them. Backend records each write when it starts and holds its answer back, so a test can look at
 * the queue between two steps. Pumping lets the queue move on after a write is added or answered.
 */
#include "support/core/test_world.h"
#include "viewmodel/tempi_planning_mutations.h"

namespace tempi {
namespace {

/// Writes that end when the test says so, in the order they were sent.
struct Backend {
    QStringList sent;
    // Grows together with sent, when a write starts and not when it is queued. A test must
    // therefore pump before it uses the next index.
    QList<Completer<bool>> answers;

    TempiPlanningMutationCoordinator::Persist write(const QString& name) {
        return [this, name] {
            sent.append(name);
            answers.append(Completer<bool>());
            return answers.last().future();
        };
    }
};

struct PlanningMutations : testing::Test {
    PlanningMutations() { resetWorld(); }

    Backend backend;
    int invalidated = 0;
    std::shared_ptr<TempiPlanningMutationCoordinator> queue =
        std::make_shared<TempiPlanningMutationCoordinator>([this] { ++invalidated; });
};

TEST_F(PlanningMutations, WritesRunOneAtATimeAndOnlyTheLastQueuedIsJoined) {
    const auto day = queue->run(u"day"_s, backend.write(u"day"_s));
    const auto night = queue->run(u"night"_s, backend.write(u"night"_s));
    // The same write as the first, but another one follows it: it must run again, last.
    const auto dayAgain = queue->run(u"day"_s, backend.write(u"day"_s));
    // The last write in the queue has the same name and has not started, so this call shares its
    // outcome: success is true but performed is false.
    const auto joined = queue->run(u"day"_s, backend.write(u"day"_s));
    pump();
    EXPECT_EQ(backend.sent, QStringList{u"day"_s});
    EXPECT_EQ(queue->pending(), 3);
    // Every queued write has already invalidated once, before any answer; the joined one adds
    // nothing.
    EXPECT_EQ(invalidated, 3);

    for (int index = 0; index < 3; ++index) {
        backend.answers[index].complete(true);
        pump();
    }
    EXPECT_EQ(backend.sent, (QStringList{u"day"_s, u"night"_s, u"day"_s}));
    for (const auto& write : {day, night, dayAgain}) EXPECT_TRUE(write.result().performed);
    EXPECT_TRUE(joined.result().success);
    EXPECT_FALSE(joined.result().performed);
    EXPECT_EQ(queue->pending(), 0);
}

TEST_F(PlanningMutations, OnlyTheWriteThatEmptiesTheQueueAfterAFailureAsksForARefresh) {
    const auto first = queue->run(u"a"_s, backend.write(u"a"_s));
    // Throws before reaching the backend, so answers[1] belongs to "c" and answers[2] to "d".
    const auto second = queue->run(u"b"_s, []() -> Future<bool> { throw StateError(u"broken"_s); });
    const auto third = queue->run(u"c"_s, backend.write(u"c"_s));
    pump();
    backend.answers[0].complete(false);
    pump();
    backend.answers[1].complete(true);
    pump();
    EXPECT_FALSE(first.result().success);
    EXPECT_FALSE(first.result().refreshRequired);
    EXPECT_FALSE(second.result().success);
    EXPECT_FALSE(second.result().refreshRequired);
    EXPECT_TRUE(third.result().success);
    // The two failures ask for nothing while writes are waiting. The request is held until the
    // queue is empty and is then reported by "c", although that write succeeded.
    EXPECT_TRUE(third.result().refreshRequired);

    // The latch was cleared.
    const auto later = queue->run(u"d"_s, backend.write(u"d"_s));
    pump();
    backend.answers[2].complete(true);
    pump();
    EXPECT_TRUE(later.result().success);
    EXPECT_FALSE(later.result().refreshRequired);
}

TEST(PlanningMutationScope, IsCurrentOnlyForTheSameViewAndWorkspace) {
    EXPECT_TRUE(tempiPlanningMutationIsCurrent(2, u"w"_s, 2, u"w"_s));
    // Two absent workspaces count as the same one.
    EXPECT_TRUE(tempiPlanningMutationIsCurrent(2, std::nullopt, 2, std::nullopt));
    EXPECT_FALSE(tempiPlanningMutationIsCurrent(2, u"w"_s, 3, u"w"_s));
    EXPECT_FALSE(tempiPlanningMutationIsCurrent(2, u"w"_s, 2, u"v"_s));
}

} // namespace
} // namespace tempi
