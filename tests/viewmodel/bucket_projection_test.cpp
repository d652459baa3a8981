/*
 * Drives the controller that turns a subject (members, scope and range) into a list of five-minute
 * buckets, with a test clock and a backend whose answers can be delayed, dropped or altered. The
 * controller loads the chosen period first and then the calendar around it, and notifies; the
 * fixture answers each notification with a build and keeps the result. Tests then compare those
 * builds with the number of snapshot requests sent. The bucket cache outlives a controller, so
 * what one loaded the next can show without asking. The last tests check the readiness of a
 * selection and a small cache of snapshots.
 */
#include "core/task_queue.h"
#include "data/buckets/tempi_bucket_day_coverage_cache.h"
#include "support/data/test_api.h"
#include "viewmodel/buckets/tempi_bucket_projection_controller.h"
#include "viewmodel/buckets/tempi_bucket_selection_status.h"
#include "viewmodel/buckets/tempi_scoped_warm_snapshot_cache.h"

namespace tempi {
namespace {

// One request covers one member and one range, so loading the period and then the calendar costs
// two requests for each member.
constexpr auto kSnapshot = "rpc_member_5min_range_snapshot_v1";

/// Early in a month, when its calendar has few days to load.
constexpr Instant kStart = std::chrono::sys_days{2026y / 6 / 3} + 14h;
const QDate kToday(2026, 6, 3);
// Also the first of the month, so the calendar up to today has three days.
const QDate kMonday(2026, 6, 1);

// Stands before TestApi among the fixture's bases, and bases are built in that order: the world is
// reset before anything is made in it.
struct EarlyJune {
    EarlyJune() { resetWorld(kStart); }
};

/// Builds whenever the controller notifies, as a view would, and keeps what each build was given.
struct BucketProjection : testing::Test, EarlyJune, TestApi {
    BucketProjection() { open(); }
    ~BucketProjection() override { close(); }

    void open(qsizetype daysCapturedInFrame = TempiBucketProjectionController::kDaysCapturedInFrame) {
        close();
        projection = std::make_shared<TempiBucketProjectionController>(runSoon, daysCapturedInFrame);
        follow();
    }

    void follow() {
        // The build is queued and not made inside the notification, so the controller is never
        // asked to update in the middle of its own change. whileAlive ties the queued call to the
        // life of the projection.
        listening = projection->listen([this] { runSoon(projection->whileAlive([this] { build(); })); });
    }

    /// As a hidden view does: it is built no more until it is shown again.
    void hide() {
        listening.cancel();
        projection->setShown(false);
    }

    void reveal() {
        projection->setShown(true);
        follow();
    }

    // Does nothing when nothing is open, so open() and the destructor can both call it. The queue
    // is pumped after dispose() and before the release, so that work already queued meets a
    // disposed controller.
    void close() {
        if (!projection) return;
        listening.cancel();
        projection->dispose();
        pump();
        projection.reset();
    }

    // The reference is good only until the next build, which may move the list; a caller that
    // needs the result for longer must copy it. Each settled generation is noted together with
    // whether it came without an error.
    const TempiProjectedBuckets& build() {
        const auto settle = [this](int ended, std::optional<Failure> error) { settled.append({ended, !error}); };
        return builds.emplaceBack(projection->update(subject, {generation, refreshDay, settle}));
    }

    // Lets the clock run for up to 30 seconds, with the notifications making the further builds.
    // If none becomes ready the check fails, but the last build is returned all the same.
    TempiProjectedBuckets load() {
        build();
        EXPECT_TRUE(advanceUntil([&] { return builds.last().ready; }, 30s));
        return builds.last();
    }

    void show(int memberIndex) {
        subject.userUids = {member(memberIndex).userUid};
        subject.scopeKey = subject.warmScopeKey = u"print|" + subject.userUids.first();
    }

    TempiBucketDays selection() const {
        return {subject.activeRange, tempiPlatformBucketScope(subject.scopeKey), kCompanyZone, subject.userUids};
    }

    static QList<QDate> daysOf(const TempiProjectedBuckets& shown) {
        QList<QDate> days;
        for (const TempiFiveMinuteBucket& bucket : *shown.buckets) days.append(bucket.day());
        return distinct(days);
    }

    TempiBucketProjectionSubject subject{.api = api,
                                         .workspaceId = workspaceId(),
                                         .scopeKey = u"print|team"_s,
                                         .warmScopeKey = u"print|team"_s,
                                         .userUids = userUids(2),
                                         .activeRange = {kToday, kToday},
                                         .timezone = kCompanyZone};
    int generation = 0;
    std::optional<QDate> refreshDay;
    std::shared_ptr<TempiBucketProjectionController> projection;
    Subscription listening;
    QList<TempiProjectedBuckets> builds;
    /// Each generation, and whether it ended well.
    QList<std::pair<int, bool>> settled;
};

TEST_F(BucketProjection, ShowsThePeriodThenItsCalendarAndBothAtOnceNextTime) {
    faults().delay(kSnapshot, 1s).always();
    EXPECT_TRUE(build().loading);
    advance(1s);
    EXPECT_EQ(daysOf(builds.last()), QList{kToday});
    // After one second the period has arrived and the calendar is still on its way: no longer
    // loading, not yet ready.
    EXPECT_FALSE(builds.last().loading || builds.last().ready);
    const TempiProjectedBuckets loaded = load();
    EXPECT_EQ(daysOf(loaded), DateRange(kMonday, kToday).days());
    // With nothing changed, the next build hands out the same list object and not an equal copy.
    EXPECT_EQ(build().buckets, loaded.buckets);

    close();
    open();
    sandbox().forgetRequests();
    // The new controller makes its own list, so the contents are compared here. They come from the
    // cache, which is why no request is counted below.
    EXPECT_TRUE(*build().buckets == *loaded.buckets);
    load();
    EXPECT_EQ(count(kSnapshot), 0);
}

TEST_F(BucketProjection, AChangeInMidLoadNeverShowsTheOldBuckets) {
    faults().delay(kSnapshot, 1s).always();
    const auto change = [&](const auto& belongs) {
        builds.clear();
        EXPECT_TRUE(build().loading);
        // The period is answered at 1 s and the calendar would be at 2 s, so stopping at 1.5 s
        // leaves a load under way for the next change to interrupt.
        advance(1500ms);
        EXPECT_FALSE(builds.last().loading);
        for (const auto& shown : builds) EXPECT_TRUE(std::ranges::all_of(*shown.buckets, belongs));
    };
    show(0);
    change([&](const auto& bucket) { return bucket.userUid() == member(0).userUid; });
    show(1);
    change([&](const auto& bucket) { return bucket.userUid() == member(1).userUid; });

    // Another month has another calendar, and today must not linger in it from the one before.
    subject.activeRange = {{2026, 5, 5}, {2026, 5, 5}};
    builds.clear();
    load();
    for (const auto& shown : builds) EXPECT_FALSE(daysOf(shown).contains(kToday));

    subject.platformFilter = TempiAgentPlatformFilter::other;
    subject.scopeKey = subject.warmScopeKey = u"other"_s;
    builds.clear();
    load();
    for (const auto& shown : builds) EXPECT_TRUE(shown.buckets->isEmpty());
}

TEST_F(BucketProjection, AnEvictionDuringTheLoadStartsAnother) {
    faults().delay(kSnapshot, 1s).always();
    build();
    advance(1500ms);
    // At this moment both members' period requests are answered and their calendar requests are
    // out. The eviction makes the calendar be asked for again: 2 + 2 + 2 requests.
    TempiFiveMinuteBucketCache::evictDaysAcrossScopes({{kMonday}, kCompanyZone, subject.userUids});
    ASSERT_TRUE(advanceUntil([&] { return builds.last().ready; }, 30s));
    EXPECT_EQ(count(kSnapshot), 6);
    EXPECT_EQ(daysOf(builds.last()).size(), 3);
    for (const auto& shown : builds) EXPECT_FALSE(shown.error);
}

TEST_F(BucketProjection, DaysThatAreAlwaysEvictedEndInAFailureNotInALoop) {
    faults()
        .tamper(kSnapshot,
                [&](const Json& answer) -> Json {
                    // Only the first member's rows get revision 99, so the two members never agree
                    // and loading again cannot settle it. The controller has to give up with an
                    // error instead of asking for ever.
                    if (answer["scope"]["user_uid"] != subject.userUids.first()) return answer;
                    JsonArray rows;
                    for (const Json& row : answer["rows"].items())
                        rows.append(JsonObject(row.members()).set("settings_revision", 99));
                    return JsonObject(answer.members()).set("rows", rows);
                })
        .always();
    build();
    advance(30s);
    EXPECT_TRUE(builds.last().error);
    faults().clear();
    builds.last().retry();
    EXPECT_TRUE(advanceUntil([&] { return builds.last().ready; }, 1s));
}

TEST_F(BucketProjection, AFailureKeepsTheLastGoodListAndIsTriedThreeTimes) {
    const TempiBucketList good = load().buckets;
    advance(50s);
    faults().drop(kSnapshot).always();
    ++subject.productivityCacheRevision;
    builds.clear();
    build();
    advance(5s);
    // One failed build for each attempt, all within the five seconds. Meanwhile the list shown
    // remains the very object that was loaded before.
    EXPECT_EQ(std::ranges::count_if(builds, [](const auto& shown) { return shown.error.has_value(); }), 3);
    for (const auto& shown : builds) EXPECT_EQ(shown.buckets, good);

    faults().clear();
    builds.last().retry();
    pump();
    EXPECT_TRUE(builds.last().ready);
}

TEST_F(BucketProjection, RefreshesTodayEachMinuteButNotDuringALoad) {
    faults().delay(kSnapshot, 13s).times(10);
    show(0);
    advance(55s);
    build();
    // The load starts at 55 s and its two requests take 13 s each, so it runs until 81 s. The tick
    // at 60 s falls inside it and sends nothing by 80 s; by 82 s it has been made up for.
    advance(25s);
    EXPECT_EQ(count(kSnapshot), 2);
    advance(2s);
    EXPECT_EQ(count(kSnapshot), 3) << "the tick that fell during the load";

    faults().clear();
    advance(20s);
    const TempiBucketList before = builds.last().buckets;
    builds.clear();
    advance(2min);
    // Two minutes bring two more ticks, and each asks for today alone.
    EXPECT_EQ(count(kSnapshot), 5);
    EXPECT_EQ(lastParameters(kSnapshot)["p_range_start"], "2026-06-03");
    EXPECT_NE(builds.last().buckets, before);
    EXPECT_TRUE(builds.last().ready);
    // Today is replaced within the calendar: no build in between loses the other two days.
    for (const auto& shown : builds) EXPECT_EQ(daysOf(shown).size(), 3);
}

TEST_F(BucketProjection, HiddenItAsksForNothingAndComesBackWithWhatItHolds) {
    show(0);
    const TempiBucketList loaded = load().buckets;
    hide();
    sandbox().forgetRequests();
    advance(3min);
    EXPECT_EQ(count(kSnapshot), 0) << "neither a load nor today's refresh";

    reveal();
    // The same list object comes back at once, before any request is made.
    EXPECT_EQ(build().buckets, loaded);
    pump();
    EXPECT_EQ(count(kSnapshot), 1) << "only the refresh of today that was missed";
    EXPECT_EQ(lastParameters(kSnapshot)["p_range_start"], "2026-06-03");
}

TEST_F(BucketProjection, ALoadLeftUnfinishedWhenHiddenBeginsAgainOnTheReturn) {
    faults().delay(kSnapshot, 1s).always();
    build();
    advance(1500ms);
    hide();
    sandbox().forgetRequests();
    advance(1min);
    EXPECT_EQ(count(kSnapshot), 0);

    faults().clear();
    reveal();
    EXPECT_TRUE(load().ready);
    EXPECT_EQ(daysOf(builds.last()), DateRange(kMonday, kToday).days());
}

TEST_F(BucketProjection, SettlesEachGenerationOnce) {
    const auto operate = [&] {
        ++generation;
        build();
        pump();
    };
    operate();

    // From here a refresh day is set, and the generation asks for that day only, once for each of
    // the two members.
    sandbox().forgetRequests();
    refreshDay = kMonday;
    operate();
    EXPECT_EQ(count(kSnapshot), 2) << "only that day";

    faults().drop(kSnapshot).always();
    operate();

    // With no members there is nothing to ask, so this generation ends well although each request
    // is still being dropped.
    subject.userUids.clear();
    operate();
    // One more build of generation 4 must not settle it a second time.
    EXPECT_TRUE(build().ready && builds.last().buckets->isEmpty());
    pump();
    EXPECT_EQ(settled, (QList<std::pair<int, bool>>{{1, true}, {2, true}, {3, false}, {4, true}}));
}

/// A calendar of thousands of member-days is captured over several turns: until its load begins, nothing is shown, not
/// even what the narrower calendar held, and a capture that a newer change or hiding overtook is dropped.
TEST_F(BucketProjection, AWideCalendarIsCapturedInTurnsAndAnOvertakenCaptureIsDropped) {
    // Five member-days a turn: three members over three days make nine and need a second turn,
    // while one member's three fit in the first.
    open(5);
    const auto onlyOf = [](const TempiProjectedBuckets& shown, const QString& userUid) {
        return std::ranges::all_of(*shown.buckets, [&](const auto& bucket) { return bucket.userUid() == userUid; });
    };
    const auto widen = [&] {
        subject.userUids = userUids(3);
        subject.scopeKey = subject.warmScopeKey = u"print|team"_s;
        builds.clear();
        return build();
    };
    show(0);
    load();

    // Hidden while it captures, it asks for nothing, and begins again on the return.
    widen();
    hide();
    sandbox().forgetRequests();
    advance(1min);
    EXPECT_EQ(count(kSnapshot), 0);
    reveal();
    // Loading and empty: the days of the single member shown before must not stand in for the
    // team.
    EXPECT_TRUE(widen().loading && builds.last().buckets->isEmpty());

    // Narrowed to another member before the capture ends: only that member's days are ever shown.
    show(1);
    builds.clear();
    load();
    for (const auto& shown : builds) EXPECT_TRUE(onlyOf(shown, member(1).userUid));

    // Widened in full, then again from memory: the second time asks nothing of the backend, but still takes turns.
    const TempiBucketList team = (widen(), load()).buckets;
    EXPECT_FALSE(team->isEmpty());
    show(0);
    load();
    sandbox().forgetRequests();
    const TempiProjectedBuckets first = widen();
    EXPECT_TRUE(first.loading && first.buckets->isEmpty());
    // The clock does not move: the remaining turns only need the queue, since everything comes
    // from memory.
    pump();
    EXPECT_TRUE(*builds.last().buckets == *team);
    EXPECT_EQ(count(kSnapshot), 0);
}

TEST_F(BucketProjection, TheSelectionIsReadyOnlyWhileItShowsExactlyTheFreshCache) {
    // The range runs four days past today. Those days cannot hold buckets yet and must not keep
    // the selection from being ready.
    subject.activeRange = {kMonday, kToday.addDays(4)};
    const QList<TempiFiveMinuteBucket> shown = *load().buckets;
    EXPECT_TRUE(tempiSelectedBucketRangeIsReady(selection(), u"print"_s, shown));
    EXPECT_FALSE(tempiSelectedBucketRangeIsReady(selection(), u"prin"_s, shown));

    QList<TempiFiveMinuteBucket> reordered = shown;
    std::ranges::reverse(reordered);
    EXPECT_TRUE(tempiSelectedBucketRangeIsReady(selection(), u"print"_s, reordered)) << "whatever their order";
    QList<TempiFiveMinuteBucket> altered = shown;
    // A single click more in one bucket is enough to differ, and reversing the list below must not
    // hide it.
    ++altered.last().mouseClicksTotal;
    EXPECT_FALSE(tempiSelectedBucketRangeIsReady(selection(), u"print"_s, altered));
    EXPECT_FALSE(tempiSelectedBucketRangeIsReady(selection(), u"print"_s, shown.sliced(1)));
    std::ranges::reverse(altered);
    EXPECT_FALSE(tempiSelectedBucketRangeIsReady(selection(), u"print"_s, altered));
    // The very list that passed above fails now, because the cached days have aged by 45 seconds.
    advance(45s);
    EXPECT_FALSE(tempiSelectedBucketRangeIsReady(selection(), u"print"_s, shown));

    // Days emptied since are ready only once the backend has said that they are complete.
    const QList<TempiBucketDay> days = selection().untilToday().each();
    for (const TempiBucketDay& day : days) TempiFiveMinuteBucketCache::writeDay(day, {}, now());
    // The days were just written, so they are fresh, but an empty day may also be one that was
    // never filled.
    EXPECT_FALSE(tempiSelectedBucketRangeIsReady(selection(), u"print"_s, {}));
    for (const TempiBucketDay& day : days)
        TempiBucketDayCoverageCache::write(day, TempiBucketDayState::completeEmpty, now(), u"r1"_s);
    EXPECT_TRUE(tempiSelectedBucketRangeIsReady(selection(), u"print"_s, {}));
}

TEST(WarmSnapshotCache, KeepsTheMostRecentlyUsedOfOneGeneration) {
    TempiScopedWarmSnapshotCache<int> cache;
    for (int key = 0; key < 24; ++key) cache.write(QString::number(key), 1, key);
    // The cache is full with 24 keys. Reading 0 makes 1 the least recently used, so 1 is what key
    // 24 pushes out.
    cache.read(u"0"_s, 1);
    cache.write(u"24"_s, 1, 24);
    EXPECT_FALSE(cache.read(u"1"_s, 1));

    // The last argument can refuse the write: -1 is not stored and the 0 from before remains.
    cache.write(u"0"_s, 1, -1, [] { return false; });
    EXPECT_EQ(cache.read(u"0"_s, 1), 0);
    // Asking for generation 2 drops what generation 1 held, so going back to 1 finds nothing
    // either.
    EXPECT_FALSE(cache.read(u"0"_s, 2));
    EXPECT_FALSE(cache.read(u"0"_s, 1));
}

} // namespace
} // namespace tempi
