/*
 * Checks reads of five-minute activity buckets over a span of days, from the procedure's answer to
 * the decoded snapshot. The fixture tests go through an API backed by a simulated company, and
 * compare a range read with the daily read or make the backend fail or send odd rows. The last
 * test skips the backend and hands JSON straight to the decoder, one altered fragment at a time.
 * Throughout, a day holds 288 buckets, and one bad value costs the whole answer rather than a
 * single row.
 */
#include "core/numbers.h"
#include "data/api/tempi_activity_api.h"
#include "data/api/tempi_bucket_range_api.h"
#include "sandbox/company/figures.h"
#include "support/core/test_world.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

using enum TempiBucketDayState;
using TempiBucketRangeApi::fetchFiveMinuteBucketSnapshot;

constexpr auto kProcedure = "rpc_member_5min_range_snapshot_v1";

// The query spans five days, from two days before yesterday to tomorrow, so that past, current and
// future days meet in one answer.
struct BucketRangeApi : ApiTest {
    TempiBucketRangeApi::Query sundayToThursday{.userUid = member(0).userUid,
                                                .rangeStart = kYesterday.addDays(-2),
                                                .rangeEnd = kYesterday.addDays(2),
                                                .timezone = kCompanyZone};
};

TEST_F(BucketRangeApi, CoversEveryDayWithTheBucketsOfTheDailyRead) {
    const auto snapshot = wait(fetchFiveMinuteBucketSnapshot(api, sundayToThursday));
    QList<TempiBucketDayState> states;
    for (const auto& day : snapshot.days) states.append(day.state);
    // One state per requested day, in date order: today, the fourth, already counts as complete,
    // and tomorrow is future.
    EXPECT_EQ(states, QList({completeEmpty, complete, complete, complete, future}));

    const auto day = wait(TempiActivityApi::fetchFiveMinuteBuckets(api, {kYesterday, kCompanyZone, member(0).userUid}));
    // The completeEmpty first day contributes no buckets, so the second day fills 0 to 287 and
    // yesterday starts at 288. Counting 288 for the empty day as well would compare the wrong day.
    EXPECT_TRUE(snapshot.buckets.mid(288, 288) == day);
    for (const auto& bucket : day) {
        // The intervals of a bucket must fill its five minutes exactly, without gap or overlap in
        // the sum: 300 seconds.
        ASSERT_EQ(sumOf(bucket.effectiveIntervals, &TempiCanonicalProductivityInterval::durationSeconds), 300);
    }
}

/// The clocks of Paris went back from 03:00 to 02:00 in the night of Saturday 24 to Sunday 25 October 2026.
struct BucketsOfTheClocksGoingBack : testing::Test {
    const QDate longDay{2026, 10, 25};
    const QString paris = u"Europe/Paris"_s;
    // Members are initialised in declaration order, so the clock is set before `backend` is built.
    // The comma expression exists to run `resetWorld` at that point. The time chosen, 10:00 UTC on
    // the 26th, makes the long day a finished one.
    bool restarted = (resetWorld(std::chrono::sys_days{std::chrono::year(2026) / 10 / 26} + 10h), true);
    TestApi backend;
};

TEST_F(BucketsOfTheClocksGoingBack, HoldAllTwentyFiveHoursOnceUnderTheTwentyFourOfTheClock) {
    const sandbox::Member& member = backend.member(4);
    const auto snapshot = wait(fetchFiveMinuteBucketSnapshot(
        backend.api, {.userUid = member.userUid, .rangeStart = longDay, .rangeEnd = longDay, .timezone = paris}));
    // The extra hour adds no buckets: the index follows the clock on the wall, which shows 24
    // different hours.
    ASSERT_EQ(snapshot.buckets.size(), 288);

    qint64 covered = 0;
    qint64 tracked = 0;
    for (const TempiFiveMinuteBucket& bucket : snapshot.buckets) {
        // Bucket 24 starts at 24 * 5 = 120 minutes, which is 02:00, and bucket 36 at 03:00. These
        // twelve cover the hour that happens twice, so each holds 2 * 300 seconds.
        const bool repeated = bucket.bucketIndex >= 24 && bucket.bucketIndex < 36;
        const qint64 seconds = sumOf(bucket.effectiveIntervals, &TempiCanonicalProductivityInterval::durationSeconds);
        EXPECT_EQ(seconds, repeated ? 600 : 300) << bucket.bucketIndex;
        covered += seconds;
        tracked += bucket.trackedSeconds;
    }
    // 276 buckets of 300 seconds and 12 of 600 make 82,800 + 7,200 = 90,000 seconds, which is 25
    // hours.
    EXPECT_EQ(covered, 25 * 3600);
    // The expected total comes from the simulated activity over the real span of the day in Paris,
    // not from the buckets, so an hour lost or counted twice would show.
    const sandbox::Span day = sandbox::spanOf(longDay, paris);
    EXPECT_EQ(tracked, sandbox::totalsOf(backend.company().activity(member, day)).tracked());
}

TEST_F(BucketRangeApi, ADayOfBucketsWithAnUnreadableDurationFailsWhole) {
    const TempiActivityApi::DayQuery day{kYesterday, kCompanyZone, member(0).userUid};
    // A number sent as text, a negative one and one far too large for a count of seconds must all
    // be refused, not converted, clamped or read as zero.
    for (const Json& seconds : {Json("120"), Json(-5), Json(1e300)}) {
        faults().tamper("rpc_member_5min_buckets_r17p", [&](const Json& answer) {
            JsonArray rows = answer.items();
            // Just the last row is spoilt; the other rows stay valid, yet the read must fail
            // instead of returning them.
            rows.last() = JsonObject(rows.last().members()).set("effective_tracked_seconds", seconds);
            return rows;
        });
        EXPECT_TRUE(failureOf(TempiActivityApi::fetchFiveMinuteBuckets(api, day)).is<FormatError>())
            << seconds.dump().toStdString();
    }
    // The same query works once the answers are no longer altered, so a failed read leaves nothing
    // behind that spoils the next.
    EXPECT_FALSE(wait(TempiActivityApi::fetchFiveMinuteBuckets(api, day)).isEmpty());
}

// The dedicated error type tells a caller that the range procedure does not exist. It must not
// cover other failures, since a refusal (42501) is no reason to try another way in.
TEST_F(BucketRangeApi, OnlyItsOwnMissingProcedureMeansReadDayByDay) {
    for (const auto [code, message, unavailable] :
         {std::tuple{"PGRST202", "no function tempi_api.rpc_member_5min_range_snapshot_v1(…)", true},
          {"42883", kProcedure, true},
          {"42883", "rpc_member_5min_range_snapshot_v1_inner", false},
          {"42501", kProcedure, false}}) {
        faults().fail(kProcedure, code, message);
        EXPECT_EQ(
            failureOf(fetchFiveMinuteBucketSnapshot(api, sundayToThursday)).is<TempiBucketSnapshotRpcUnavailable>(),
            unavailable)
            << message;
    }
}

TEST(BucketRangeSnapshot, AnyBreachRejectsTheWholeAnswer) {
    // The answer is checked against these parameters, so they must describe the same user, days
    // and zone as the `scope` below.
    const JsonObject parameters = tempiBucketRangeRpcParams(
        {.userUid = u"u"_s, .rangeStart = {2026, 3, 17}, .rangeEnd = {2026, 3, 19}, .timezone = kCompanyZone});
    // Late in the evening in UTC, it is already the 18th in Douala.
    const QByteArray valid = R"({"schema_version":"tempi.bucket-range-snapshot.v1","authorized":true,
        "computed_at":"2026-03-17T23:30:00Z","as_of":"2026-03-18T00:30:00+01:00","source_revision":"7","pending_reason":"busy",
        "scope":{"user_uid":"u","range_start":"2026-03-17","range_end":"2026-03-19","timezone":"Africa/Douala","platform":"all","workspace_id":"w"},
        "days":[{"local_day":"2026-03-17","state":"unknown"},{"local_day":"2026-03-19","state":"future"},
                {"state":"complete","algorithm_version":" R32A.fraudnet.v1","local_day":"2026-03-18"}],
        "rows":[{"bucket_index":0,"user_uid":"u","workspace_id":"w","timezone":"Africa/Douala","platform":"all","local_day":"2026-03-18","algorithm_version":"r32a.fraudnet.v1"},
                {"bucket_index":287,"user_uid":"u","timezone":"Africa/Douala","workspace_id":"w","local_day":"2026-03-18","platform":"all","algorithm_version":"r32a.fraudnet.v1"}]})";
    // Measures may be absent, as in the first row, or null, as here, without making a row invalid.
    // The days are also listed out of order, and the version of the 18th differs from its rows in
    // case and a leading space; both are accepted.
    const auto snapshot = tempiDecodeBucketRangeSnapshot(
        Json::parse(QByteArray(valid).replace(":287", R"(:287,"tracked_seconds":300,"raw_tracked_seconds":null)")),
        parameters);
    EXPECT_EQ(snapshot.buckets.size(), 2);
    EXPECT_EQ(snapshot.pendingReason, u"busy"_s);

    // Each pair breaks one rule of the valid answer. Some leave every field readable but
    // contradictory: the 17th cannot be future when it is already the 18th in Douala, a complete
    // day cannot lack rows, and `:0` repeats a bucket index. The 601 idle seconds exceed the 600
    // that a bucket of a repeated hour can hold.
    for (const auto [from, to] : {std::pair{"snapshot.v1", "snapshot.v2"},
                                  {":true", ":1"},
                                  {"23:30:00Z", "23:30:00"},
                                  {"23:30:00Z", "23:30:01Z"},
                                  {R"("7")", R"("")"},
                                  {"busy", "late"},
                                  {R"("u")", R"("v")"},
                                  {R"("w"},)", R"("x"},)"},
                                  {R"("unknown")", R"("future")"},
                                  {R"("unknown")", R"("complete_empty","algorithm_version":"r32a.fraudnet.v1")"},
                                  {R"("future")", R"("complete_empty","algorithm_version":"r32a.fraudnet.v1")"},
                                  {R"("complete")", R"("complete_empty")"},
                                  {R"({"local_day":"2026-03-19")", R"({"local_day":"2026-03-20")"},
                                  {R"({"local_day":"2026-03-19")", R"({"local_day":"2026-03-19T00:00")"},
                                  {R"({"local_day":"2026-03-19","state":"future"},)", ""},
                                  {R"("rows":[)", R"("rows":[],"unread":[)"},
                                  {" R32A.fraudnet", "r32a"},
                                  {R"("r32a.fraudnet)", R"("r32a)"},
                                  {":287", ":288"},
                                  {":287", R"(:"12")"},
                                  {":287", ":0"},
                                  {":287", R"(:287,"tracked_seconds":"300")"},
                                  {":287", R"(:287,"effective_active_seconds":-1)"},
                                  {":287", R"(:287,"raw_absent_seconds":1e300)"},
                                  {":287", R"(:287,"idle_seconds":601)"}}) {
        // `replace` changes the array in place and at every occurrence, hence a fresh copy for
        // each pair. Swapping `"u"` thus alters scope and rows alike, leaving a consistent answer
        // for the wrong user.
        const Json answer = Json::parse(QByteArray(valid).replace(from, to));
        EXPECT_THAT([&] { tempiDecodeBucketRangeSnapshot(answer, parameters); },
                    testing::ThrowsMessage<FormatError>("Invalid scoped bucket snapshot."))
            << to;
    }
}

} // namespace
} // namespace tempi
