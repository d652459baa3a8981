/*
 * Checks how cached buckets of several members are summed into one list per day. The fixture fills
 * the cache and installs workers that hold their tasks until `drain`, so a test can look at the
 * queue or change the cache while sums are pending. Each such test follows the same order: start a
 * load, `pump` so that it hands its work over, then drain and read the result. The last two tests
 * need no workers and cover the cache keys and the record of what a snapshot was built from.
 */
#include "core/task_queue.h"
#include "core/workers.h"
#include "data/buckets/tempi_bucket_day_coverage_cache.h"
#include "data/buckets/tempi_bucket_snapshot_dependencies.h"
#include "data/buckets/tempi_fast_range_bucket_load.h"
#include "data/buckets/tempi_known_bucket_snapshot.h"
#include "support/core/held_workers.h"
#include "support/core/test_world.h"
#include "support/domain/activity_samples.h"

namespace tempi {
namespace {

namespace Cache = TempiFiveMinuteBucketCache;

class BucketSums : public testing::Test {
protected:
    // `workers` is declared further down but is still initialised before this body runs. Loads
    // started by a test then find the held pool.
    BucketSums() { installProcessWide<Workers>(workers); }

    /// Every member's every day, cached whole as a load leaves them; `changes` go into the last member's buckets.
    void cacheTeam(const JsonObject& changes = {}) {
        for (const QString& member : team.userUids) {
            // Giving the changes to one member makes the members of a day disagree, while the
            // others keep ordinary buckets.
            const JsonObject own = member == team.userUids.last() ? changes : JsonObject();
            for (const QDate day : team.range.days()) {
                const QByteArray uid = member.toUtf8();
                Cache::writeDay(team.of(member, day),
                                {sampleBucket(uid, day, 0, 60, own), sampleBucket(uid, day, 1, 120, own)}, now());
                // The buckets alone do not say that a day is whole, so the coverage is written
                // next to them; `loadRange` relies on finding every day covered.
                TempiBucketDayCoverageCache::write(team.of(member, day), TempiBucketDayState::complete, now(), u"r1"_s);
            }
        }
    }

    // Loads the same days through the range loader. A request would mean that a cached day was not
    // recognised, so it is recorded as a test failure and also fails the future, which keeps the
    // load from hanging.
    Future<TempiBucketsByDay> loadRange() {
        const auto neverAsked = [](const TempiMemberBucketRange&) -> Future<TempiBucketRangeSnapshot> {
            ADD_FAILURE() << "every day is cached";
            return Future<TempiBucketRangeSnapshot>::failed(StateError(u"unexpected"_s));
        };
        return tempiLoadFastRangeBucketsForUsers({.days = team, .request = {neverAsked, scopes.forRequest(u"r"_s)}});
    }

    const std::shared_ptr<HeldWorkers> workers = std::make_shared<HeldWorkers>();
    const TempiBucketDays team{
        {kSampleToday.addDays(-3), kSampleToday.addDays(-1)}, u"s"_s, kSampleZone, {u"a"_s, u"b"_s, u"c"_s}};
    TempiProductivityRequestScopeController scopes;
};

TEST_F(BucketSums, AreMadeInThePoolAndSharedWhileUnderWay) {
    cacheTeam();
    const auto first = tempiHydrateKnownBucketDays(team);
    pump();
    // The team has three days to sum, so one is still held back here and reaches the workers
    // during `drain`.
    EXPECT_EQ(workers->waiting(), 2) << "no more than two days at a time";
    const auto second = tempiHydrateKnownBucketDays(team);
    pump();
    EXPECT_EQ(workers->waiting(), 2) << "the same lists are summed once";
    workers->drain();

    const TempiBucketsByDay known = wait(first);
    EXPECT_EQ(known.keys(), team.range.days());
    EXPECT_EQ(wait(second), known);
    EXPECT_EQ(known.first()->size(), 2);
    // Three members with 60 seconds each in bucket 0 make 180, and each keeps a lane of their own
    // in the details.
    EXPECT_EQ(known.first()->first().productiveSeconds, 180);
    EXPECT_EQ(known.first()->first().details->productivityLanes.size(), 3);
    // Nobody drains the workers after this call, so a new sum would stay waiting; the result has
    // to come from the sums already made.
    EXPECT_EQ(wait(loadRange()), known) << "what was summed and validated is not summed again";
}

TEST_F(BucketSums, ThatComeBackAfterTheCacheWasClearedAreDropped) {
    const std::pair<const char*, std::function<Future<TempiBucketsByDay>()>> loads[] = {
        {"known days", [&] { return tempiHydrateKnownBucketDays(team); }},
        {"range", [&] { return loadRange(); }},
    };
    for (const auto& [name, load] : loads) {
        // The previous pass ended with an empty cache, so it has to be filled again for each
        // loader.
        cacheTeam();
        const auto loaded = load();
        pump();
        // The clearing must fall between handing the work over and its result. With nothing
        // waiting, the test would not reach the case it is about.
        ASSERT_GT(workers->waiting(), 0) << name;
        Cache::clear();
        workers->drain();
        EXPECT_TRUE(failureOf(loaded).is<TempiProductivityRequestSuperseded>()) << name;
    }
}

TEST_F(BucketSums, LeaveOutAndEvictADayWhoseMembersFollowOtherRules) {
    // The third member's version differs on every day, so all three days are mixed and none may be
    // summed.
    cacheTeam({{"algorithm_version", "r30"}});
    const auto loaded = tempiHydrateKnownBucketDays(team);
    pump();
    workers->drain();
    EXPECT_TRUE(wait(loaded).isEmpty());
    // The eviction takes the whole day, including the buckets of a member whose own rows were
    // unchanged.
    EXPECT_FALSE(Cache::readDay(team.of(u"a"_s, team.range.start)));
}

TEST(BucketDayKeys, AreThoseOfEachDayInTurn) {
    const TempiBucketDays days{
        {kSampleToday.addDays(-1), kSampleToday}, QString(300, u's'), kSampleZone, {u"a"_s, u"b"_s}};
    QStringList oneByOne;
    for (const TempiBucketDay& day : days.each()) oneByOne.append(Cache::dayKey(day));
    // Keys built in bulk must match the single ones in text and order, or days written one by one
    // would not be found by a bulk read. The 300-character value makes the keys long.
    EXPECT_EQ(Cache::dayKeys(days), oneByOne);
}

TEST(BucketDependencies, CapturedOverSeveralTurnsSeeWhatIsEvictedMeanwhile) {
    // Three years of three members take two turns to capture.
    const TempiBucketDays days{
        {kSampleToday.addDays(-1100), kSampleToday}, u"s"_s, kSampleZone, {u"a"_s, u"b"_s, u"c"_s}};
    for (const bool evicts : {false, true}) {
        const auto captured = TempiBucketSnapshotDependencies::captureInTurns(days);
        EXPECT_FALSE(captured.isDone());
        // The capture covers 1,101 days for three members, 3,303 entries, and is half done here.
        // The eviction falls between its turns and must make the finished capture stale, so that
        // it also differs from one taken afterwards.
        if (evicts) Cache::evictDay(days.of(u"a"_s, kSampleToday));
        pump();
        EXPECT_EQ(wait(captured).isCurrent(), !evicts);
        EXPECT_EQ(wait(captured) == TempiBucketSnapshotDependencies::capture(days), !evicts);
    }
}

} // namespace
} // namespace tempi
