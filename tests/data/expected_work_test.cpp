/*
 * Tests the reading of expected work and the cache that can stand in front of such reads. The
 * reader splits a range into windows, checks each answer against the scope asked for, and drops
 * the result if the user has changed. The cache is tested without a backend: its fetches are
 * completed by hand, in whatever order a case needs.
 */
#include "data/api/tempi_expected_work_api.h"
#include "data/tempi_expected_work_cache.h"
#include "support/core/held_workers.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

using Days = QList<TempiExpectedWorkDay>;
using TempiExpectedWorkApi::fetchExpectedWorkRange;

struct ExpectedWorkApi : ApiTest {
    TempiExpectedWorkApi::Query twoWeeks{.start = {2026, 3, 2},
                                         .end = {2026, 3, 15},
                                         .timezone = kCompanyZone,
                                         .userUids = userUids(2),
                                         .workspaceId = workspaceId()};
};

TEST_F(ExpectedWorkApi, ReadsWindowByWindowAndReportsProgress) {
    QList<qsizetype> progress;
    // Fourteen days go out as 6, 6 and 2; for two members the rows gathered so far are 12, 24 and
    // 28.
    twoWeeks.maximumWindowDays = 6;
    twoWeeks.onProgress = [&](const Days& days) { progress.append(days.size()); };

    EXPECT_EQ(tempiTotalExpectedWorkSeconds(wait(fetchExpectedWorkRange(api, twoWeeks))), 2 * 12 * 8 * 3600);
    EXPECT_EQ(progress, QList<qsizetype>({12, 24, 28}));

    twoWeeks.maximumWindowDays = 63;
    EXPECT_TRUE(failureOf(fetchExpectedWorkRange(api, twoWeeks)).message().endsWith(u"must be 1..62"));
}

TEST_F(ExpectedWorkApi, RejectsAnAnswerThatIsNotExactlyTheScope) {
    const auto mismatch = u"Expected work scope mismatch."_s;
    const auto incomplete = u"Incomplete expected work range."_s;
    // With true the last row is replaced, with false it is added a second time. 16 March lies
    // outside the range and is a mismatch; 14 March lies inside, so it doubles one day and leaves
    // another without a row.
    for (const auto& [change, replaces, message] : {std::tuple{JsonObject{{"workspace_id", "other"}}, true, mismatch},
                                                    {JsonObject{{"timezone", "Europe/Paris"}}, true, mismatch},
                                                    {JsonObject{{"user_uid", "stranger"}}, true, mismatch},
                                                    {JsonObject{{"local_day", "2026-03-16"}}, true, mismatch},
                                                    {JsonObject{{"local_day", "2026-03-14"}}, true, incomplete},
                                                    {JsonObject(), false, incomplete}}) {
        faults().tamper("rpc_expected_work_range_r32c", [&](const Json& answer) {
            JsonArray rows = answer.items();
            rows.append(JsonObject((replaces ? rows.takeLast() : rows.last()).members()).setAll(change));
            return rows;
        });
        EXPECT_EQ(failureOf(fetchExpectedWorkRange(api, twoWeeks)).message(), message) << Json(change);
    }
}

TEST_F(ExpectedWorkApi, AReadForAUserWhoHasSinceSignedOutIsDropped) {
    const auto workers = std::make_shared<HeldWorkers>();
    installProcessWide<Workers>(workers);
    const auto loading = fetchExpectedWorkRange(api, twoWeeks);
    ASSERT_TRUE(workers->releaseUntilNthHeld(2)) << "the answer is parsed in the pool, then read there";
    signOut();
    workers->release();
    EXPECT_EQ(failureOf(loading).message(), u"expected_work_user_changed"_s);
}

struct ExpectedWorkCache : testing::Test {
    Future<Days> load(int key = 0, bool force = false) {
        // Adds an entry to fetches when the cache really fetches, so the index counts fetches, not
        // loads.
        return TempiExpectedWorkCache::load(
            {.key = QString::number(key), .force = force, .fetch = [this] { return fetches.emplace_back().future(); }});
    }

    /// The n-th fetch gives n + 1 days.
    void finish(qsizetype fetch) {
        fetches[fetch].complete(Days(fetch + 1));
        pump();
    }

    QList<Completer<Days>> fetches;
};

TEST_F(ExpectedWorkCache, SharesAFetchAndKeepsItForAMinuteFromItsStart) {
    const auto first = load();
    EXPECT_EQ(load(), first);
    advance(10s);
    finish(0);

    // The age runs from the start of the fetch, not from its end at 10 s: 59 s still serves the
    // stored days, 60 s fetches again.
    advance(49s);
    EXPECT_EQ(wait(load()).size(), 1);
    advance(1s);
    EXPECT_FALSE(load().isDone());
}

TEST_F(ExpectedWorkCache, StoresNothingThatFailedOrWasOvertaken) {
    const auto failed = load();
    fetches[0].fail(NetworkError());
    EXPECT_TRUE(failureOf(failed).is<NetworkError>());

    const auto invalidated = load();
    // The waiting caller still gets its two days, but they are not stored, so the plain load below
    // starts fetch 2.
    TempiExpectedWorkCache::invalidate();
    finish(1);
    EXPECT_EQ(wait(invalidated).size(), 2);
    EXPECT_EQ(TempiExpectedWorkCache::revision().value(), 1);

    load();
    // The forced load starts fetch 3 although fetch 2 is still running. Fetch 2 finishes last, yet
    // the four days of the newer fetch must stay.
    load(0, true);
    finish(3);
    finish(2);
    EXPECT_EQ(wait(load()).size(), 4);
}

TEST_F(ExpectedWorkCache, TheThirtyThirdRangePushesTheFirstOut) {
    for (int key = 0; key < 33; ++key) {
        load(key);
        finish(key);
    }
    // Of keys 0 to 32 the last 32 are kept, so key 0 has to be fetched again.
    EXPECT_TRUE(load(1).isDone());
    EXPECT_FALSE(load(0).isDone());
}

} // namespace
} // namespace tempi
