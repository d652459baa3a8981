#include <map>

#include "data/buckets/tempi_bucket_snapshot_request.h"
#include "data/buckets/tempi_cached_bucket_range_probe.h"
#include "data/tempi_productivity_request_scheduler.h"
#include "support/core/test_world.h"
#include "support/domain/activity_samples.h"

namespace tempi {
namespace {

using enum TempiProductivityRequestPriority;
using TempiProductivityRequestScheduler::isScopeCurrent;

struct RequestScheduler : testing::Test {
    /// A request named by one letter, whose task lasts until the test ends it.
    Future<int> ask(char name, TempiProductivityRequestPriority priority,
                    TempiProductivityRequestScheduler::Options options = {}) {
        const auto task = [this, name] {
            started += name;
            return tasks[name].future();
        };
        const auto result = TempiProductivityRequestScheduler::run(task, priority, std::move(options));
        pump();
        return result;
    }

    void end(char name) {
        tasks[name].complete(name);
        pump();
    }

    std::string started;
    std::map<char, Completer<int>> tasks;
};

bool superseded(const Future<int>& result) {
    pump();
    return result.isDone() && failureOf(result).is<TempiProductivityRequestSuperseded>();
}

TEST_F(RequestScheduler, RunsTwoAtATimeTheMostUrgentFirst) {
    const auto first = ask('a', fiveMinuteBucket);
    ask('b', fiveMinuteBucket);
    ask('c', fiveMinuteBucket);
    ask('d', dailyProjection);
    ask('e', interactiveFiveMinuteBucket);
    EXPECT_EQ(started, "ab");

    for (const char name : {'a', 'b', 'e'}) end(name);
    EXPECT_EQ(started, "abedc");
    EXPECT_EQ(wait(first), 'a');
}

TEST_F(RequestScheduler, LendsAStaleSlotToOneInteractiveRequestOnly) {
    TempiProductivityRequestScopeController view;
    const auto stale = ask('a', fiveMinuteBucket, {.scope = view.forRequest(u"march"_s)});
    ask('b', fiveMinuteBucket);
    ask('c', dailyProjection);
    ask('d', interactiveFiveMinuteBucket);
    EXPECT_EQ(started, "ab");

    view.forRequest(u"april"_s);
    ask('e', interactiveFiveMinuteBucket);
    EXPECT_EQ(started, "abd");

    end('a');
    EXPECT_TRUE(superseded(stale));
    EXPECT_EQ(started, "abd");
}

TEST_F(RequestScheduler, CancellingEndsWaitingRequestsAtOnceAndRunningOnesLater) {
    const TempiProductivityRequestCancellationToken token;
    const auto running = ask('a', dailyProjection, {.cancellationToken = token});
    ask('b', dailyProjection);
    const auto waiting = ask('c', dailyProjection, {.cancellationToken = token});

    token.cancel();
    EXPECT_TRUE(superseded(waiting));
    EXPECT_FALSE(running.isDone());

    tasks['a'].fail(NetworkError());
    EXPECT_TRUE(superseded(running));
    EXPECT_TRUE(superseded(ask('d', dailyProjection, {.cancellationToken = token})));
    EXPECT_EQ(started, "ab");
    EXPECT_THAT(logLines(), testing::IsEmpty());
}

TEST_F(RequestScheduler, AFailingTaskPassesItsErrorOnAndFreesItsSlot) {
    const auto throwing =
        TempiProductivityRequestScheduler::run([]() -> Future<> { throw StateError(); }, dailyProjection);
    const auto failing = ask('a', dailyProjection);
    tasks['a'].fail(NetworkError());
    EXPECT_TRUE(failureOf(throwing).is<StateError>());
    EXPECT_TRUE(failureOf(failing).is<NetworkError>());

    ask('b', dailyProjection);
    ask('c', dailyProjection);
    EXPECT_EQ(started, "abc");
}

TEST_F(RequestScheduler, BucketRequestsOvertakenWhileWaitingFailAsOvertakenAtEachCaller) {
    ask('a', dailyProjection);
    ask('b', dailyProjection);
    TempiProductivityRequestScopeController view;
    int loads = 0;
    const TempiBucketSnapshotRequest request{[&loads](const TempiMemberBucketRange&) {
                                                 ++loads;
                                                 return Future<TempiBucketRangeSnapshot>::ready();
                                             },
                                             view.forRequest(u"march"_s), interactiveFiveMinuteBucket};
    const auto member = [](const QString& userUid) {
        return TempiMemberBucketRange{{QDate(2026, 3, 1), QDate(2026, 3, 31)}, u"team"_s, u"Europe/Paris"_s, userUid};
    };
    const QList<Future<TempiBucketRangeSnapshot>> callers{tempiRequestBucketSnapshot(member(u"u1"_s), request, {}),
                                                          tempiRequestBucketSnapshot(member(u"u1"_s), request, {}),
                                                          tempiRequestBucketSnapshot(member(u"u2"_s), request, {})};
    EXPECT_EQ(callers[0], callers[1]);

    view.forRequest(u"april"_s);
    pump();
    for (const auto& caller : callers)
        EXPECT_TRUE(caller.isDone() && failureOf(caller).is<TempiProductivityRequestSuperseded>());
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(started, "ab");
    EXPECT_THAT(logLines(), testing::IsEmpty());
}

TEST_F(RequestScheduler, AProbeOvertakenWhileItsBlocksWaitFailsAsOvertakenAndReportsNothingUnavailable) {
    ask('a', dailyProjection);
    ask('b', dailyProjection);
    TempiProductivityRequestScopeController view;
    QStringList unavailable;
    const auto probe = tempiProbeCachedBucketRangeForUsers(
        {{{kSampleToday.addDays(-71), kSampleToday.addDays(-1)}, u"team"_s, kSampleZone, {u"u1"_s, u"u2"_s}},
         [](const TempiMemberBucketRange&) { return Future<TempiBucketRangeSnapshot>::ready(); },
         view.forRequest(u"march"_s),
         [&unavailable](const QString& kind) { unavailable.append(kind); }});
    pump();
    ASSERT_FALSE(probe.isDone());

    view.forRequest(u"april"_s);
    EXPECT_TRUE(failureOf(probe).is<TempiProductivityRequestSuperseded>());
    EXPECT_THAT(unavailable, testing::IsEmpty());
    EXPECT_EQ(started, "ab");
    EXPECT_THAT(logLines(), testing::IsEmpty());
}

TEST(RequestScope, LastsUntilTheRequestChangesOrItsViewGoes) {
    auto view = std::make_unique<TempiProductivityRequestScopeController>();
    const auto march = view->forRequest(u"march"_s);
    EXPECT_EQ(view->forRequest(u"march"_s), march);

    const auto april = view->forRequest(u"april"_s);
    EXPECT_FALSE(isScopeCurrent(march));
    EXPECT_TRUE(isScopeCurrent(april));

    view.reset();
    EXPECT_FALSE(isScopeCurrent(april));
}

} // namespace
} // namespace tempi
