/*
 * Checks the coroutine futures, timers and streams that asynchronous code rests on. A coroutine
 * runs at once up to its first await, and its waiters resume in a later turn, which pump() runs.
 * Most tests use a virtual clock, moved by advance() or by waiting for a result. Those that begin
 * with resetProcessWide() run on the real clock and need an event loop.
 */
#include "core/future.h"

#include <QEventLoop>
#include <QThread>

#include "core/notifier.h"
#include "core/workers.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

using testing::ElementsAre;

Future<int> after(Duration time, int value) {
    co_await delay(time);
    co_return value;
}

// The message is taken by value because the frame outlives the call: a reference to the caller's
// temporary would dangle after the delay.
Future<int> failAfter(Duration time, QString message) {
    co_await delay(time);
    throw StateError(message);
}

Future<int> passUp(Future<int> source) {
    co_return co_await source;
}

struct Recorder : Shared {
    Future<void> record(Future<int> source) {
        // The 0 marks the start, so the list shows what ran before the await and what came after
        // it.
        seen.append(0);
        seen.append(co_await source);
    }

    QList<int> seen;
};

TEST(Future, StartsAtOnceButNeverResumesInline) {
    const auto recorder = std::make_shared<Recorder>();
    Completer<int> later;
    recorder->record(Future<int>::ready(1));
    recorder->record(later.future());
    recorder->record(later.future());
    later.complete(2);
    // A completer settles once: this second value is dropped, and both waiters see 2.
    later.complete(3);
    EXPECT_THAT(recorder->seen, ElementsAre(0, 0, 0));
    pump();
    EXPECT_THAT(recorder->seen, ElementsAre(0, 0, 0, 1, 2, 2));
}

TEST(Future, AFailureKeepsWhatItIsThroughEveryAwaitAndNeverTakesAnotherFor) {
    // Passed up through several awaits, each catching it again, and among more failures than are remembered at once.
    QList<Future<int>> failed;
    for (int i = 0; i < 6; ++i) {
        // Odd entries fail after a second and even ones have failed already, so both kinds pass
        // through the same three awaits.
        Future<int> chain = i % 2 ? failAfter(1s, QString::number(i))
                                  : Future<int>::failed(BackendError(QString::number(i), u"refus"_s));
        for (int step = 0; step < 3; ++step) chain = passUp(chain);
        failed.append(chain);
    }
    advance(1s);
    for (int i = 0; i < 6; ++i) {
        const auto failure = failed[i].failure();
        ASSERT_TRUE(failure) << i;
        EXPECT_EQ(failure->is<StateError>(), i % 2 == 1) << i;
        EXPECT_EQ(failure->backendCode(), i % 2 ? QString() : QString::number(i)) << i;
        EXPECT_EQ(failure->message(), i % 2 ? QString::number(i) : u"refus"_s) << i;
    }
}

TEST(Future, KeepsItsObjectAliveUntilItEnds) {
    auto recorder = std::make_shared<Recorder>();
    const std::weak_ptr weak = recorder;
    recorder->record(after(1s, 1));
    // From here on, only the suspended coroutine can keep the recorder alive.
    recorder.reset();
    EXPECT_FALSE(weak.expired());
    advance(1s);
    EXPECT_TRUE(weak.expired());
}

TEST(Future, LogsOnlyTheFailuresThatNobodyLookedAt) {
    failAfter(1s, u"lost"_s);
    failAfter(1s, u"expected"_s).ignoreFailure();
    // Waiting for this one takes 2 s, by which time the two failures above have come due.
    EXPECT_EQ(failureOf(failAfter(2s, u"caught"_s)).message(), u"caught"_s);
    EXPECT_THAT(logLines(), ElementsAre(u"[TEMPI] unhandled error: StateError: lost"_s));
}

TEST(Future, AllWaitsForEveryBranchAndReportsTheEarliestFailure) {
    EXPECT_THAT(wait(all(QList{after(2s, 1), after(1s, 2)})), ElementsAre(1, 2));

    const auto slow = after(9s, 1);
    // The earliest in time wins, not the first in the list: "early" fails at 1 s, "late" at 2 s.
    // The result still waits for the slow branch at 9 s.
    EXPECT_EQ(failureOf(all(failAfter(2s, u"late"_s), slow, failAfter(1s, u"early"_s))).message(), u"early"_s);
    EXPECT_TRUE(slow.isDone());
    EXPECT_TRUE(all(QList<Future<void>>{}).isDone());
}

TEST(Future, ATimeLimitEndsTheWaitButNotTheWork) {
    const auto work = after(5s, 7);
    EXPECT_TRUE(failureOf(withTimeout(work, 2s)).is<TimeoutError>());
    // The first wait gave up at 2 s with 3 s of work left, which fits into this limit of 4 s. The
    // total is therefore 5 s.
    EXPECT_EQ(wait(withTimeout(work, 4s)), 7);
    EXPECT_EQ(elapsed(), 5s);
}

/// Counts its own ends, so that a test sees a frame's locals go.
struct Local {
    explicit Local(int* ends) : ends(ends) {}
    // Without copies, each frame adds exactly one to the count.
    Local(const Local&) = delete;
    ~Local() { ++*ends; }
    int* ends;
};

struct Relay : Shared {
    Future<int> passOn(Future<int> source) {
        const Local local(&ends);
        const int value = co_await passedOn(source);
        reached.append(value);
        co_return value + 1;
    }

    Future<void> failNow(Failure failure) {
        const Local local(&ends);
        co_await failWith(failure);
        // Reaching this line would leave a -1 in the list, which the tests expect not to find.
        reached.append(-1);
    }

    int ends = 0;
    QList<int> reached;
};

TEST(Future, APassedOnFailureEndsTheCoroutineAsAThrownOneWould) {
    auto relay = std::make_shared<Relay>();
    const std::weak_ptr weak = relay;
    const Failure refused = BackendError(u"42501"_s, u"refus"_s);
    Completer<int> source;
    const auto passed = relay->passOn(source.future());
    const auto failed = relay->failNow(refused);
    const auto recorder = std::make_shared<Recorder>();
    recorder->record(passed).ignoreFailure();
    // The ended frame took its locals with it, and its waiters are resumed in a later turn.
    EXPECT_TRUE(failed.isDone());
    EXPECT_EQ(relay->ends, 1);
    source.fail(refused);
    pump();
    // One end came from failNow() at once, the second from passOn() after its source failed.
    EXPECT_EQ(relay->ends, 2);
    EXPECT_TRUE(relay->reached.isEmpty());
    EXPECT_THAT(recorder->seen, ElementsAre(0));
    // The test's own hold goes last, so the weak pointer expires only if the ended frames have
    // released theirs.
    relay.reset();
    EXPECT_TRUE(weak.expired());

    for (const auto& failure : {*passed.failure(), *failed.failure()}) {
        EXPECT_EQ(failure, refused);
        // The same address means that the error was handed on and not copied.
        EXPECT_EQ(failure.as<BackendError>(), refused.as<BackendError>());
        EXPECT_EQ(failure.backendCode(), u"42501"_s);
        EXPECT_THROW(failure.rethrow(), BackendError);
    }
    EXPECT_THAT(logLines(), ElementsAre());
}

TEST(Future, APassedOnValueResumesTheCoroutineNeverInline) {
    const auto relay = std::make_shared<Relay>();
    const auto passed = relay->passOn(Future<int>::ready(1));
    EXPECT_TRUE(relay->reached.isEmpty());
    EXPECT_EQ(wait(passed), 2);
    EXPECT_THAT(relay->reached, ElementsAre(1));
    EXPECT_EQ(relay->ends, 1);
}

TEST(Future, APassedOnFailureIsLoggedOnceWhereNobodyLooksAtIt) {
    const auto relay = std::make_shared<Relay>();
    relay->passOn(failAfter(1s, u"lost"_s));
    relay->passOn(failAfter(1s, u"expected"_s)).ignoreFailure();
    relay->failNow(StateError(u"dropped"_s));
    relay->failNow(TimeoutError(u"seen"_s)).ignoreFailure();
    advance(1s);
    // "dropped" comes first because it fails without a delay, while "lost" needs a second.
    EXPECT_THAT(logLines(), ElementsAre(u"[TEMPI] unhandled error: StateError: dropped"_s,
                                        u"[TEMPI] unhandled error: StateError: lost"_s));
}

TEST(Timer, FiresInOrderAndStopsWithItsOwner) {
    QList<int> fired;
    Timer once;
    auto periodic = std::make_unique<Timer>();
    once.start(1s, [&] { fired.append(-1); });
    // Starting again replaces the earlier start, so -1 never appears.
    once.start(5s, [&] { fired.append(0); });
    periodic->startPeriodic(2s, [&] {
        fired.append(int(elapsed() / 1s));
        // The timer is destroyed inside its own callback. The entries by then are 2, 4, the 0 from
        // the other timer at 5 s, and 6.
        if (fired.size() == 4) periodic.reset();
    });
    advance(1min);
    EXPECT_THAT(fired, ElementsAre(2, 4, 0, 6));
    EXPECT_FALSE(once.isActive());
}

TEST(Stream, SurvivesListenersThatComeAndGoDuringAnEvent) {
    Stream<int> stream;
    QList<int> seen;
    Subscription second, third;
    // The first event cancels the second listener before its turn and adds a third, which must not
    // receive that event. Only 2 is therefore seen.
    const Subscription first = stream.listen([&](int) {
        second.cancel();
        if (!third.isActive()) third = stream.listen([&](int event) { seen.append(event); });
    });
    second = stream.listen([&](int) { seen.append(-1); });
    stream.publish(1);
    stream.publish(2);
    EXPECT_THAT(seen, ElementsAre(2));
}

Future<bool> waitThenWorkElsewhere() {
    co_await delay(1ms);
    co_return co_await inBackground([] { return QThread::currentThread(); }) != QThread::currentThread();
}

TEST(Future, RunsOnTheRealClockAndThreadPool) {
    resetProcessWide();
    QEventLoop loop;
    const auto workedElsewhere = waitThenWorkElsewhere();
    // whenDone() ends the loop, which would otherwise run on without a limit.
    workedElsewhere.whenDone([&] { loop.quit(); });
    loop.exec();
    EXPECT_TRUE(workedElsewhere.result());
}

/// A frame and the work that fell due beside it must not make one pause: Qt's own events come in between.
TEST(Timer, TheRealClockReturnsToTheEventLoopBetweenTimersThatAreDue) {
    resetProcessWide();
    QEventLoop loop;
    std::vector<std::string> order;
    Timer first, second;
    first.start(0s, [&] {
        order.emplace_back("first");
        // A queued call runs only when control is back in the event loop, so its place in the
        // order shows whether the two due timers ran in one go.
        QMetaObject::invokeMethod(&loop, [&] { order.emplace_back("event"); }, Qt::QueuedConnection);
    });
    second.start(0s, [&] {
        order.emplace_back("second");
        loop.quit();
    });
    loop.exec();
    EXPECT_THAT(order, ElementsAre("first", "event", "second"));
}

} // namespace
} // namespace tempi
