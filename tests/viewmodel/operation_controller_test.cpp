/*
 * Checks how the dashboard's operations exclude one another, queue, report their progress and end.
 * Tasks last a set time on the test clock, which advance() and wait() move, so banners and
 * timeouts can be checked to the second. Starting an operation raises the primary data generation,
 * and a refresh can wait until that generation is settled.
 */
#include "support/core/test_world.h"
#include "viewmodel/tempi_dashboard_operation_controller.h"

#include "core/date_time.h"
#include "domain/zones/tempi_timezones.h"

namespace tempi {
namespace {

using enum TempiDashboardOperationKind;

const QString kZone = u"Africa/Douala"_s;

struct OperationController : testing::Test {
    // The delay begins when the controller calls the task, not when the task is built, so a queued
    // one lasts its full time from its own turn.
    static Task<> lasting(Duration time) {
        return [time] { return delay(time); };
    }

    // The generation is read once the task runs, after run() has raised it; read any earlier, it
    // would name the previous one.
    Task<> awaitingData() {
        return [this] { return operations->waitForPrimaryDataGeneration(operations->primaryDataGeneration()); };
    }

    QString banner() const { return operations->bannerMessage(kZone).value_or(u"(none)"_s); }

    const std::shared_ptr<TempiDashboardOperationController> operations =
        std::make_shared<TempiDashboardOperationController>();
};

TEST_F(OperationController, RunsOneAtATimeAndTellsOfIt) {
    int notifications = 0;
    const Subscription listening = operations->listen([&] { ++notifications; });
    const Future<bool> purge = operations->run(cachePurge, lasting(65250ms));
    // Refused while the purge runs: the result is false and the generation stays at 1, the purge's
    // own.
    EXPECT_FALSE(wait(operations->run(dataRefresh, lasting(1s))));
    EXPECT_EQ(operations->primaryDataGeneration(), 1);

    advance(65s);
    EXPECT_EQ(banner(), u"Vidange du cache en cours · 01:05"_s);
    // One notification at the start and one for each of the 65 seconds.
    EXPECT_EQ(notifications, 66);
    EXPECT_TRUE(wait(purge));
    // Must be taken as soon as the purge ends, since the banner shows that time. The 65.25 seconds
    // are rounded to 65,3, and the message goes after 120 seconds.
    const QString ended = u"Cache vidé en 65,3 s à " + formatDate(tempiNowForTimezone(kZone, now()), u"HH:mm:ss");
    advance(119s);
    EXPECT_EQ(banner(), ended);
    advance(1s);
    EXPECT_EQ(banner(), u"(none)"_s);
}

TEST_F(OperationController, QueuedRefreshesTakeTurnsWhateverHappensBefore) {
    const QDate day(2026, 3, 2);
    operations->run(cachePurge, lasting(5s));
    // The error must reach this caller alone; the refresh queued behind it still runs.
    const auto failing = operations->runQueued([]() -> Future<> { throw StateError(u"boom"_s); });
    const auto last = operations->runQueued(lasting(2s), day);
    advance(4s);
    // The purge has a second left, so neither queued refresh has started.
    EXPECT_EQ(operations->primaryDataGeneration(), 1);

    EXPECT_EQ(failureOf(failing).message(), u"boom"_s);
    EXPECT_TRUE(wait(last));
    EXPECT_EQ(operations->refreshLocalDay(), day);
    // Two seconds, without the time spent in the queue.
    EXPECT_TRUE(banner().startsWith(u"Actualisation terminée en 2 s à "));
}

TEST_F(OperationController, AnEarlySettlementServesOneWaitAndKeepsItsError) {
    // Settled before the operation exists: the outcome is held for generation 1, which the next
    // run reaches, and its wait then receives the error.
    operations->settlePrimaryDataGeneration(1, NetworkError());
    EXPECT_TRUE(failureOf(operations->run(dataRefresh, awaitingData())).is<NetworkError>());
    EXPECT_EQ(banner(), u"L'actualisation des données a échoué."_s);

    for (const int generation : {5, 6, 10}) operations->settlePrimaryDataGeneration(generation);
    EXPECT_TRUE(operations->waitForPrimaryDataGeneration(6).isDone());
    // Generation 6 was used up by the wait above, and 5 is no longer held either, so both waits
    // run into the 20 second limit.
    for (const int gone : {5, 6}) {
        const Instant start = now();
        EXPECT_TRUE(failureOf(operations->waitForPrimaryDataGeneration(gone)).is<TimeoutError>());
        EXPECT_EQ(now() - start, 20s);
    }
}

TEST_F(OperationController, DisposalEndsEveryWait) {
    const auto refresh = operations->run(dataRefresh, awaitingData());
    const auto waiting = operations->waitForPrimaryDataGeneration(1);
    const auto queued = operations->runQueued(lasting(1s));
    // Lets the refresh start and reach its wait before disposal.
    pump();
    operations->dispose();

    EXPECT_EQ(failureOf(waiting).message(), u"Dashboard operation disposed."_s);
    // The direct wait fails with the disposal message, yet the running operation completes as
    // true; the queued one never gets its turn and yields false.
    EXPECT_TRUE(wait(refresh));
    EXPECT_FALSE(wait(queued));
    EXPECT_EQ(banner(), u"(none)"_s);
}

} // namespace
} // namespace tempi
