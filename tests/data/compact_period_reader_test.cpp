/*
 * Checks how a period summary is obtained from a backend that may not have all its days ready. The
 * reader asks for the full range, has missing days prepared through reads of smaller windows or
 * single days, then asks for the full range again. The fixture stands in for the backend: it logs
 * each read as "first-last", counts how many run together and answers after a delay on the test
 * clock. The tests therefore compare the exact sequence of reads. The last two tests use the real
 * API call against the simulated company instead.
 */
#include <deque>

#include "data/api/tempi_compact_period_api.h"
#include "data/compact/tempi_compact_period_reader.h"
#include "data/compact/tempi_compact_preparation_queue.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

using Request = TempiCompactPeriodRequest;
using Response = TempiCompactPeriodResponse;

const BackendError kStatementTimeout(u"57014"_s, u"statement timeout"_s);

// A finished answer has as many ready days as the range has days, and carries a summary.
Response ready(const Request& request) {
    return {.readyDays = request.range().dayCount(), .summary = std::make_shared<TempiCompactPeriodSummary>()};
}

// An unfinished answer has no summary and says that more preparation is to come.
Response partial(int readyDays) {
    return {.readyDays = readyDays, .moreCompaction = true};
}

/// Loads days of January from a backend that takes `latency` over each read and then asks `answer`.
struct CompactReader : testing::Test {
    TempiCompactRead load(int lastDay, QStringList users = {u"a"_s}, QString platform = u"all"_s) {
        const Request request(u"w"_s, users, {2026, 1, 1}, {2026, 1, lastDay}, kCompanyZone, platform);
        return reader->load({.request = request,
                             .effectiveEnd = request.end,
                             .splitAllowed = splitAllowed,
                             .isCurrent = [this] { return current; },
                             .fetch = [this](const Request& window) { return serve(window); }});
    }

    Future<Response> serve(const Request& window) {
        // The number is the position in `reads`, so clearing that list makes the next read number
        // 0 again. Tests that fail "the first read" depend on it.
        const int number = int(reads.size());
        reads.append(u"%1-%2"_s.arg(window.start.day()).arg(window.end.day()));
        mostAtOnce = std::max(mostAtOnce, ++running);
        Completer<Response> response;
        // The lambda keeps its own copy of `window`, whose reference would not outlive the call.
        // `answer` runs when the delay is over, so an exception it throws becomes the failure of
        // that read.
        timers.emplace_back().start(latency, [=, this] {
            --running;
            try {
                response.complete(answer(window, number));
            } catch (...) {
                response.fail(Failure::current());
            }
        });
        return response.future();
    }

    std::shared_ptr<TempiCompactPeriodReader> reader = std::make_shared<TempiCompactPeriodReader>();
    std::function<Response(const Request&, int number)> answer = [](const Request& window, int) {
        return ready(window);
    };
    Duration latency = 1s;
    bool splitAllowed = true;
    bool current = true;
    QStringList reads;
    int running = 0;
    int mostAtOnce = 0;
    // A deque does not move its elements when one is added at the end, so running timers stay in
    // place. Being declared last, it is destroyed first, before the members its callbacks use.
    std::deque<Timer> timers;
};

TEST_F(CompactReader, PreparesOnlyALongRangeThatIsFarFromReady) {
    // With 5 of 31 days ready, four windows of at most eight days are prepared. With 16 of 20
    // ready, four days are missing and two windows follow; with three missing, the range is simply
    // read again. Thirteen days are too few for windows even when none is ready.
    for (const auto [lastDay, readyDays, expected] : {std::tuple{31, 5, u"1-31 1-8 9-16 17-24 25-31 1-31"},
                                                      {20, 16, u"1-20 1-10 11-20 1-20"},
                                                      {20, 17, u"1-20 1-20"},
                                                      {13, 0, u"1-13 1-13"}}) {
        reads.clear();
        answer = [=](const Request& window, int number) { return number == 0 ? partial(readyDays) : ready(window); };
        EXPECT_TRUE(wait(load(lastDay))->summary);
        EXPECT_EQ(reads.join(u' '), QString::fromUtf16(expected));
    }
    // The four windows of the 31-day range run side by side.
    EXPECT_EQ(mostAtOnce, 4);
}

TEST_F(CompactReader, GivesThePartialAnswerWhenTheBackendNeverFinishes) {
    answer = [](const Request&, int) { return partial(0); };
    EXPECT_TRUE(wait(load(14))->moreCompaction);
    // Repeats are limited: the seven-day window is read eight times, and the full range once at
    // first and 14 times after the preparation. Then the load ends with the partial answer, not
    // with an error.
    EXPECT_EQ(reads.count(u"1-7"_s), 7 + 1);
    EXPECT_EQ(reads.count(u"1-14"_s), 1 + 14);
}

TEST_F(CompactReader, AStatementTimeoutIsAnsweredDayByDayTwoAtATime) {
    answer = [](const Request& window, int number) { return number == 0 ? throw kStatementTimeout : ready(window); };
    EXPECT_TRUE(wait(load(4))->summary);
    // After a timeout each day is read on its own, whatever the length of the range, and the full
    // range comes last.
    EXPECT_EQ(reads.join(u' '), u"1-4 1-1 2-2 3-3 4-4 1-4"_s);
    EXPECT_EQ(mostAtOnce, 2);

    reads.clear();
    // A single day cannot be split further, so the backend's error reaches the caller. The same
    // holds below for four days when splitting is not allowed.
    EXPECT_EQ(failureOf(load(1)).backendCode(), u"57014"_s);
    reads.clear();
    splitAllowed = false;
    EXPECT_EQ(failureOf(load(4)).backendCode(), u"57014"_s);
}

TEST_F(CompactReader, ADayThatNeverGetsReadyTimesThePreparationOut) {
    answer = [](const Request&, int number) { return number == 0 ? throw kStatementTimeout : partial(0); };
    // The timeout of the first read is not what the caller sees: once days are prepared singly, a
    // day still unfinished after two reads gives the preparation's own error.
    EXPECT_TRUE(failureOf(load(2)).is<TempiCompactPeriodPreparationTimeout>());
    EXPECT_EQ(reads.count(u"1-1"_s), 2);

    answer = [](const Request&, int) -> Response { throw kStatementTimeout; };
    EXPECT_TRUE(failureOf(load(2)).is<TempiCompactPeriodPreparationTimeout>());
}

TEST_F(CompactReader, ASlowWindowIsSplitIntoDays) {
    for (const auto& [platform, timesOut, split] :
         {std::tuple{u"windows"_s, false, true}, {u"all"_s, false, false}, {u"all"_s, true, true}}) {
        reads.clear();
        // Read 0 is the full range and reads 1 to 4 are its windows, so number 4 is 25-31, the one
        // that lags. A partial answer splits it into days for `windows` but has it read again for
        // `all`; a timeout splits it for `all` too.
        answer = [=](const Request& window, int number) {
            if (number == 4 && timesOut) throw kStatementTimeout;
            return number == 0 || number == 4 ? partial(2) : ready(window);
        };
        EXPECT_TRUE(wait(load(31, {u"a"_s, u"b"_s}, platform))->summary);
        EXPECT_EQ(reads.contains(u"31-31"_s), split);
        EXPECT_EQ(reads.count(u"25-31"_s), split ? 1 : 2);
    }
}

TEST_F(CompactReader, ADenialEndsThePreparationWhileOtherReadsStillRun) {
    answer = [this](const Request&, int number) {
        // The first read was started with the old latency; the windows that follow take five
        // seconds each.
        latency = 5s;
        return number == 0 ? partial(0) : number == 1 ? throw TempiCompactPeriodDenied() : partial(1);
    };
    const auto result = load(31);
    EXPECT_TRUE(failureOf(result).is<TempiCompactPeriodDenied>());
    // Four windows were started and one has answered with the denial, so the failure did not wait
    // for the other three.
    EXPECT_EQ(running, 3);
    advance(1min);
    // The three late answers are partial, which would normally lead to further reads. The count
    // stays at one full read and four windows.
    EXPECT_EQ(reads.size(), 5);
}

TEST_F(CompactReader, LoadsShareThePoolAndItsTimeLimitCountsTheWait) {
    latency = 20s;
    const std::array results{load(1), load(2), load(3)};
    advance(15s);
    // Two loads are being read and the third is still queued, yet all three have run out of time
    // after 15 seconds.
    for (const auto& result : results) EXPECT_EQ(failureOf(result).message(), u"Compact period read"_s);
    EXPECT_EQ(reads.size(), 2);

    // The two reads go on until 20 seconds and keep their places although their loads have failed,
    // so this load has to queue. When its turn comes it is no longer wanted, and it ends without a
    // result and without a read.
    const auto unwanted = load(4);
    current = false;
    EXPECT_FALSE(wait(unwanted));
    EXPECT_EQ(elapsed(), 20s);
    EXPECT_EQ(reads.size(), 2);
}

TEST(CompactPeriodApi, ARangeThatTimedOutIsPreparedAndGivesTheSameSummary) {
    constexpr auto kProcedure = "rpc_bucket_summary_range_v1";
    const TestApi backend;
    const Request request(backend.workspaceId(), backend.userUids(2), {2026, 2, 1}, {2026, 2, 4}, kCompanyZone,
                          u"all"_s);
    const auto fetch = std::bind_front(TempiCompactPeriodApi::fetchCompactPeriod, backend.api);
    const auto direct = wait(fetch(request));

    backend.faults().fail(kProcedure, "57014", "statement timeout");
    const auto prepared = wait(std::make_shared<TempiCompactPeriodReader>()->load({.request = request,
                                                                                   .effectiveEnd = request.end,
                                                                                   .splitAllowed = true,
                                                                                   .isCurrent = [] { return true; },
                                                                                   .fetch = fetch}));
    EXPECT_EQ(prepared.value().summary->totals, direct.summary->totals);
    // One direct read, one that timed out, four single days and the final full range make seven
    // calls.
    EXPECT_EQ(backend.count(kProcedure), 1 + 1 + 4 + 1);
}

TEST(CompactPeriodApi, AMemberOutOfSightIsADenial) {
    const TestApi backend(Account::teamManager);
    const Request request(backend.workspaceId(), backend.userUids(2), kYesterday, kYesterday, kCompanyZone, u"all"_s);
    // The denial has a type of its own, the one that ends a preparation at once in the reader.
    EXPECT_TRUE(
        failureOf(TempiCompactPeriodApi::fetchCompactPeriod(backend.api, request)).is<TempiCompactPeriodDenied>());
}

} // namespace
} // namespace tempi
