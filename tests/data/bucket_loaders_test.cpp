/*
 * Checks the loaders that fill the bucket cache from the backend, and the ways they publish,
 * retry, share and give up. A typical test plans faults by the position of a request, runs a load
 * to its end, and then compares the number of requests with the days that were shown or cached. A
 * range load asks for the selected period first and for the days around it afterwards. Where a
 * probe of a whole stretch fails, its days are asked for singly. The later tests need no backend:
 * they work on cached days, on plain bucket lists, or on loaders passed in as lambdas.
 */
#include "core/numbers.h"
#include "data/buckets/tempi_fast_range_bucket_load.h"
#include "data/buckets/tempi_known_bucket_snapshot.h"
#include "data/buckets/tempi_platform_bucket_range_loader.h"
#include "data/buckets/tempi_platform_day_refresh_controller.h"
#include "data/buckets/tempi_prioritized_bucket_requests.h"
#include "data/buckets/tempi_progressive_bucket_load.h"
#include "support/data/test_api.h"
#include "support/domain/activity_samples.h"

namespace tempi {
namespace {

namespace Cache = TempiFiveMinuteBucketCache;

constexpr auto kSnapshot = "rpc_member_5min_range_snapshot_v1";
const QDate kMonday = kYesterday.addDays(-1);

struct BucketLoaders : ApiTest {
    // Without the probe the load goes straight to requests for single days, so the counts in a
    // test are those of the daily requests and their retries.
    Future<TempiBucketsByDay> loadUnprobed(const TempiBucketDays& days) const {
        return tempiLoadPlatformSnapshotBuckets(source, days, {.probeServerCache = false});
    }

    // The answer is well formed but settles nothing: the day is unknown, there are no rows, and
    // the reason is "busy". The fault is returned so that a caller can chain `times` to it.
    sandbox::Fault& answerBusy(QDate day) const {
        return overwrite(kSnapshot, {{"days", JsonArray{Json(JsonObject{{"local_day", day}, {"state", "unknown"}})}},
                                     {"rows", JsonArray{}},
                                     {"pending_reason", "busy"}});
    }

    TempiProductivityRequestScopeController scopes;
    // `scopes` has to stay declared above `source`. Members are initialised in order of
    // declaration, and this initialiser already calls `scopes`.
    const TempiPlatformBucketSource source{api, workspaceId(), TempiAgentPlatformFilter::all, scopes.forRequest({})};
    /// Two members, from Sunday to tomorrow.
    const TempiBucketDays team{{kMonday.addDays(-1), kSampleToday.addDays(1)}, u"s"_s, kCompanyZone, userUids(2)};
    const TempiBucketDays oneDay{{kMonday, kMonday}, u"s"_s, kCompanyZone, userUids(1)};
};

TEST_F(BucketLoaders, PublishesTheSelectedPeriodFirstAndNeverAsksTwiceForAPastDay) {
    QList<TempiBucketsByDay> pictures;
    const TempiPlatformBucketRangeLoad load{source, team, {kMonday, kMonday}, {}, [&](auto days) { pictures << days; }};
    const TempiBucketsByDay result = wait(tempiLoadPlatformBucketRange(load));
    EXPECT_EQ(pictures.first().keys(), QList{kMonday});
    EXPECT_EQ(result.keys(), team.untilToday().range.days());
    EXPECT_EQ(pictures.first()[kMonday], result[kMonday]) << "a day is summed once";
    EXPECT_EQ(result[kMonday]->first().details->productivityLanes.size(), 2);
    // Monday is the period, Sunday comes before it, and Tuesday to today comes after. Three
    // stretches for two members make 6 requests.
    EXPECT_EQ(count(kSnapshot), 6) << "for each member: the period, before it and after it";

    // After 45 seconds today's cached day is stale while the past days are not. One request per
    // member for today brings the count from 6 to 8.
    advance(45s);
    wait(tempiLoadPlatformBucketRange({source, team, {kSampleToday, kSampleToday}, {}, load.onPublish}));
    EXPECT_EQ(count(kSnapshot), 8);
    EXPECT_EQ(lastParameters(kSnapshot)["p_range_start"], "2026-03-18");
}

// The range covers 63 days for two members and takes 4 requests, so two blocks per member. The
// delay keeps the first requests open, which makes the limit of two at a time visible after
// `pump`.
TEST_F(BucketLoaders, ProbesInBlocksAndNoMoreThanTwoAtATime) {
    faults().delay(kSnapshot, 1s).always();
    const QDate end = company().firstDay().addDays(-2);
    const auto probe = tempiProbePlatformBucketRange(source, team.over({end.addDays(-62), end}));
    pump();
    EXPECT_EQ(count(kSnapshot), 2);
    wait(probe);
    EXPECT_EQ(count(kSnapshot), 4);
    EXPECT_EQ(tempiKnownBucketSnapshot(team.over({end.addDays(-62), end})).size(), 63);
}

TEST_F(BucketLoaders, AFailedProbeLeavesTheDaysToSingleRequests) {
    // The two failures meet the two members' probes. Two days for two members are then asked for
    // one by one, which gives the 4 partial snapshots, and the two failed probes leave a single
    // line in the log.
    faults().fail(kSnapshot, "57014").times(2);
    int partials = 0;
    const auto days = team.over({kMonday, kYesterday});
    const auto result = wait(tempiLoadPlatformSnapshotBuckets(source, days, {.onSnapshot = [&](auto) { ++partials; }}));
    EXPECT_EQ(partials, 4);
    EXPECT_EQ(result, tempiKnownBucketSnapshot(days));
    EXPECT_EQ(logLines().filter(u"Range probe unavailable (BackendError); daily retry."_s).size(), 1);
}

TEST_F(BucketLoaders, ABusyDayIsAskedForThreeTimes) {
    // Five busy answers are planned. The first load uses three and gives up after waiting 2250 ms
    // in total. The second meets the remaining two and succeeds on its third request, so 6
    // requests have been made by then.
    answerBusy(kMonday).times(5);
    const Instant start = now();
    EXPECT_TRUE(failureOf(loadUnprobed(oneDay)).is<TempiBucketCoverageUnavailable>());
    EXPECT_EQ(now() - start, 2250ms);
    EXPECT_EQ(count(kSnapshot), 3);
    EXPECT_TRUE(tempiHasBuckets(wait(loadUnprobed(oneDay))));

    answerBusy(kYesterday);
    const auto overtaken = loadUnprobed(oneDay.on(kYesterday));
    advance(100ms);
    // The new request arrives while the load waits to retry. The load ends there without asking
    // again, so it adds one request and the total is 7.
    scopes.forRequest(u"another"_s);
    EXPECT_TRUE(failureOf(overtaken).is<TempiProductivityRequestSuperseded>());
    EXPECT_EQ(count(kSnapshot), 7);
}

TEST_F(BucketLoaders, CallersShareARequestWhichAnEvictionOvertakes) {
    faults().delay(kSnapshot, 1s).always();
    for (const bool probeServerCache : {true, false}) {
        // The count starts again for each pass, so the 1 expected below belongs to this pass
        // alone.
        sandbox().forgetRequests();
        const auto load = [&] {
            return tempiLoadPlatformSnapshotBuckets(source, oneDay, {.probeServerCache = probeServerCache});
        };
        const QList loads{load(), load()};
        pump();
        // The eviction comes while the one shared request is still open. Both callers fail, and
        // the late answer is not written to the cache.
        Cache::evictDay(oneDay.each().first());
        for (const auto& each : loads) EXPECT_TRUE(failureOf(each).is<TempiProductivityRequestSuperseded>());
        EXPECT_EQ(count(kSnapshot), 1);
        EXPECT_FALSE(Cache::readDay(oneDay.each().first()));
    }
}

TEST_F(BucketLoaders, AFailureOfTheCalendarComesAfterThePeriodAndNamesItsCause) {
    // The first two requests bring the selected period for the two members. From the third on, the
    // connection drops, so the rest of the calendar fails after Monday has been shown.
    faults().drop(kSnapshot).nth(3).always();
    TempiBucketsByDay shown;
    const Failure failure = failureOf(
        tempiLoadPlatformBucketRange({source, team, {kMonday, kMonday}, {}, [&](auto days) { shown = days; }}));
    ASSERT_TRUE(failure.is<TempiHistoricalBucketLoadFailure>());
    EXPECT_TRUE(failure.as<TempiHistoricalBucketLoadFailure>()->cause.is<NetworkError>());
    EXPECT_EQ(shown.keys(), QList{kMonday});
}

TEST_F(BucketLoaders, ACalendarDayIsShownOnlyOnceEveryMemberHasAnswered) {
    const auto trackedOn = [](const TempiBucketList& buckets) {
        return sumOf(*buckets, &TempiFiveMinuteBucket::trackedSeconds);
    };
    // An undisturbed load gives the totals to compare with. The cache is cleared afterwards, or
    // the second load would find its days there and ask for nothing.
    const TempiBucketsByDay whole =
        wait(tempiLoadPlatformBucketRange({source, team, {kMonday, kMonday}, {}, [](auto) {}}));
    Cache::clear();
    // The probes fail, so the other days are read member by member, until the backend goes down between the two.
    faults().fail(kSnapshot, "57014").nth(3).times(4);
    faults().fail(kSnapshot, "XX000").nth(10).always();
    TempiBucketsByDay shown;
    failureOf(tempiLoadPlatformBucketRange({source, team, {kMonday, kMonday}, {}, [&](const TempiBucketsByDay& days) {
                                                shown = days;
                                                for (const auto& [day, buckets] : days.asKeyValueRange())
                                                    EXPECT_EQ(trackedOn(buckets), trackedOn(whole[day]))
                                                        << qPrintable(dateKey(day));
                                            }}));
    EXPECT_EQ(shown.keys(), QList{kMonday});
}

TEST_F(BucketLoaders, ADayIsRefreshedByTheDailyProceduresWithoutTheSnapshot) {
    faults().fail(kSnapshot, "PGRST202", kSnapshot).always();
    // The second request is the second member's. The refresh fails, but the first member's day is
    // already cached, so the next refresh asks for the missing member alone: 2 requests and 1 more
    // make 3.
    faults().fail("rpc_member_5min_buckets_r17p", "57014").nth(2);
    EXPECT_EQ(failureOf(tempiRefreshPlatformBucketDay(source, team, kMonday, true)).backendCode(), u"57014"_s);
    EXPECT_TRUE(Cache::readDay(team.of(team.userUids[0], kMonday)));
    // A day of 24 hours has 12 five-minute buckets in each, so 288.
    EXPECT_EQ(wait(tempiRefreshPlatformBucketDay(source, team, kMonday, false))->size(), 288);
    EXPECT_EQ(count("rpc_member_5min_buckets_r17p"), 3);
}

TEST(FastRangeWindows, GiveEachMissingDayItsOwnRequest) {
    const QDate first{2026, 3, 3};
    const auto on = [&](int day) { return first.addDays(day - 3); };
    EXPECT_TRUE(tempiMissingRangeWindows({}).isEmpty());
    // The 3rd and the 4th follow each other but are not joined into one window.
    EXPECT_EQ(tempiMissingRangeWindows({on(3), on(4), on(7)}),
              (QList<TempiFastRangeWindow>{{on(3), on(3)}, {on(4), on(4)}, {on(7), on(7)}}));
}

TEST(CachedBucketRange, NeedsEveryMemberAndEvictsMixedRules) {
    const TempiBucketDays days{{kMonday, kMonday}, u"s"_s, kSampleZone, {u"a"_s, u"b"_s}};
    Cache::writeDay(days.of(u"a"_s, kMonday), {sampleBucket("a", kMonday, 1)}, now());
    EXPECT_FALSE(tempiCachedRangeBucketsForUsers(days));
    Cache::writeDay(days.of(u"b"_s, kMonday), {}, now());
    EXPECT_FALSE(tempiCachedRangeBucketsForUsers(days)) << "empty, but nobody has said so";

    // The two members' buckets now carry different algorithm versions and must not be added up
    // together. The read gives nothing and also evicts the first member's day, although that day
    // was usable by itself.
    Cache::writeDay(days.of(u"b"_s, kMonday), {sampleBucket("b", kMonday, 1, 0, {{"algorithm_version", "r30"}})},
                    now());
    EXPECT_FALSE(tempiCachedRangeBucketsForUsers(days));
    EXPECT_FALSE(Cache::readDay(days.of(u"a"_s, kMonday)));
}

/// More members' days than one turn reads, each member productive for `seconds` on each day.
struct LargeCalendar {
    // Eight days for 300 members make 2400 cached days.
    LargeCalendar() {
        for (int member = 0; member < 300; ++member) days.userUids.append(u"m%1"_s.arg(member));
        for (const QDate day : days.range.days()) write(day, 60);
    }

    void write(QDate day, int seconds) const {
        for (const QString& member : days.userUids) {
            const TempiBucketDay each = days.of(member, day);
            // The old entry is evicted before the new one is written, so a day written again has
            // been through an eviction as well.
            Cache::evictDay(each);
            Cache::writeDay(each, {sampleBucket(member.toUtf8().constData(), day, 1, seconds)}, now());
        }
    }

    // A day missing from the picture gives -1, which keeps it apart from a day that is there with
    // 0 seconds.
    static int productive(const TempiBucketsByDay& picture, QDate day) {
        return picture.contains(day) ? int(sumOf(*picture[day], &TempiFiveMinuteBucket::productiveSeconds)) : -1;
    }

    const QDate first = kMonday.addDays(-7);
    TempiBucketDays days{{first, kMonday}, u"s"_s, kSampleZone, {}};
};

TEST(ProgressiveBucketLoad, PublishesALargeCalendarOverTurnsAsTheCacheHeldItAtOneMoment) {
    struct Case {
        const char* name;
        std::function<void(const LargeCalendar&)> meanwhile;
        // `firstDay` is the seconds per member that the last picture shows for the first day, and
        // `published` says whether finishing the load adds one more picture. After a clear it adds
        // none, so the picture from before stays the last.
        int firstDay;
        bool published;
    };
    const Case cases[] = {
        {"nothing", [](const LargeCalendar&) {}, 60, true},
        {"a day read already is written again", [](const LargeCalendar& team) { team.write(team.first, 120); }, 120,
         true},
        {"the cache is cleared", [](const LargeCalendar&) { Cache::clear(); }, 60, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The cases run within one test, so the world is reset by hand, or the days of one case
        // would still be cached in the next.
        resetWorld();
        const LargeCalendar team;
        Completer<TempiBucketsByDay> range;
        QList<TempiBucketsByDay> pictures;
        const auto loading = tempiLoadProgressiveRangeBucketsForUsers(
            {.days = team.days,
             .priorityDay = kMonday,
             .priorityDayLoader = [](QDate) { return Future<TempiBucketsByDay>::ready({}); },
             .rangeLoader = [&](TempiBucketPublisher) { return range.future(); },
             .onPublish = [&](const TempiBucketsByDay& picture) { pictures << picture; }});
        pump();
        const qsizetype before = pictures.size();
        ASSERT_EQ(LargeCalendar::productive(pictures.last(), team.first), 300 * 60);

        // The range's answer comes; the first of its turns has read the first days when the next timer fires.
        range.complete({});
        qsizetype whenChanged = 0;
        Timer meanwhile;
        // The timer fires between two turns of the read. `whenChanged` equals `before` only if the
        // final picture was not yet out then, which proves that the change really fell in the
        // middle.
        meanwhile.start(0s, [&] {
            whenChanged = pictures.size();
            each.meanwhile(team);
        });
        wait(loading);
        EXPECT_EQ(whenChanged, before) << "read over several turns";
        EXPECT_EQ(pictures.size(), before + (each.published ? 1 : 0));
        EXPECT_EQ(LargeCalendar::productive(pictures.last(), team.first), 300 * each.firstDay);
        EXPECT_EQ(LargeCalendar::productive(pictures.last(), kMonday), 300 * 60);
    }
}

TEST(FutureBuckets, AreBlankedOnlyTodayAndOnlyAfterThePresentOne) {
    // Bucket 184 starts at 184 times 5 minutes, or 15:20, and is the present one. Bucket 185
    // starts at 15:25 and is blanked: it loses its productive seconds but keeps its 300-second
    // interval.
    const QList buckets{sampleBucket("a", kSampleToday, 184, 300), sampleBucket("a", kSampleToday, 185, 300)};
    const auto clamped = tempiClampFutureBuckets(buckets, kSampleToday, kSampleZone);
    EXPECT_TRUE(clamped[0] == buckets[0]);
    EXPECT_EQ(clamped[1].productiveSeconds, 0);
    EXPECT_EQ(clamped[1].effectiveIntervals.first().durationSeconds(), 300);
    EXPECT_TRUE(tempiClampFutureBuckets(buckets, kSampleYesterday, kSampleZone) == buckets);
}

// Day 2 has no generation and is overtaken by day 3 before it runs, and the second request for day
// 3 repeats the first. Day 1 has a generation, so it is both applied and settled.
TEST(DayRefreshQueue, SkipsRepeatsAndOvertakenLiveRefreshesButSettlesEveryGeneration) {
    const auto queue = std::make_shared<TempiPlatformDayRefreshController>();
    QStringList events;
    const auto schedule = [&](int day, std::optional<int> generation) {
        queue->schedule({.day = QDate(2026, 3, day),
                         .generation = generation,
                         .isActive = [] { return true; },
                         .load = [](auto) { return Future<TempiBucketList>::ready(tempiShareBuckets()); },
                         .apply = [&events, day](auto) { events << u"day %1"_s.arg(day); },
                         .settle = [&](int ended, auto) { events << u"settled %1"_s.arg(ended); }});
    };
    schedule(1, 7);
    schedule(2, {});
    schedule(3, {});
    schedule(3, {});
    pump();
    EXPECT_EQ(events, QStringList({u"day 1"_s, u"settled 7"_s, u"day 3"_s}));

    schedule(4, 8);
    // Disposing settles generation 8 at once, before its day has had a turn to load, so whoever
    // waits for that generation is not left hanging.
    queue->dispose();
    EXPECT_EQ(events.last(), u"settled 8"_s);
    // Whatever is still queued runs here, while `events`, which the callbacks hold by reference,
    // still exists.
    pump();
}

} // namespace
} // namespace tempi
