/*
 * Checks how a member's day of five-minute buckets is cached in memory and in persisted records,
 * how coverage says whether that day is settled, and how a snapshot notices that its days have
 * changed. Tests put days in with a direct write, a range or a held-back load, then move the fake
 * clock, evict or clear, and read again. A plain read sees memory alone. To look at the persisted
 * records, a test empties memory with `Cache::clear(false)` and hydrates the day first. Coverage
 * is recorded beside the buckets and has a hydration of its own, so a day can be cached without
 * being known as complete.
 */
#include "access/tempi_access_caches.h"
#include "data/buckets/tempi_bucket_day_coverage_cache.h"
#include "data/buckets/tempi_bucket_snapshot_dependencies.h"
#include "data/buckets/tempi_persistent_bucket_records.h"
#include "data/history/tempi_history_day_availability.h"
#include "support/core/test_world.h"
#include "support/domain/activity_samples.h"

namespace tempi {
namespace {

namespace Cache = TempiFiveMinuteBucketCache;
namespace Coverage = TempiBucketDayCoverageCache;
using Buckets = QList<TempiFiveMinuteBucket>;
using Priority = TempiProductivityRequestPriority;
using State = TempiBucketDayState;

class BucketCache : public testing::Test {
protected:
    // Days built here share user u and the sample zone, so two of them differ by date or scope
    // alone.
    static TempiBucketDay on(QDate day, const QString& scope = u"s"_s) { return {day, scope, kSampleZone, u"u"_s}; }
    // The single bucket's productive seconds serve as a mark: where two answers compete for a day,
    // one carries 1 and the other 2, and the value read back tells which one won.
    static Buckets bucketsOn(QDate day, int seconds = 1) { return {sampleBucket("u", day, 0, seconds)}; }

    /// Starts a load of today, whose loader waits until the test completes its entry in `calls`.
    Future<TempiBucketList> load(Priority priority = Priority::fiveMinuteBucket) {
        // A completer is added when the loader really runs, so the size of `calls` counts the
        // loads that were started, and a caller who joins a running load adds nothing. Tests reach
        // completers by index or `last()`, because a reference into the list could dangle once it
        // grows.
        const auto loader = [this] { return calls.emplace_back().future(); };
        // Loads share the request name "page", so one does not overtake another through the
        // controller. Asking the controller for a different name does, as
        // DropsALoadThatWasOvertaken shows.
        const auto future = Cache::loadDay(today, {loader, priority, requests.forRequest(u"page"_s)});
        pump();
        return future;
    }

    // The range runs from three days ago to today, so the days passed in have to lie within those
    // four. `computedAt` dates the whole snapshot, and an older one does not replace newer
    // buckets.
    void cacheRange(QList<TempiBucketDayCoverage> days, Buckets buckets, Instant computedAt = now()) {
        tempiCacheMemberBucketRange({{kSampleToday.addDays(-3), kSampleToday}, u"s"_s, kSampleZone, u"u"_s},
                                    {buckets, days, computedAt, u"r1"_s});
    }

    const TempiBucketDay today = on(kSampleToday);
    const TempiBucketDay yesterday = on(kSampleYesterday);
    TempiProductivityRequestScopeController requests;
    QList<Completer<Buckets>> calls;
};

// Today counts as fresh for less than 45 seconds: it is read at 44 and refused at 45. Passing
// false asks for a fresh day, while the default also accepts a stale one, so today can still be
// shown three days later. Yesterday has ended and stays fresh throughout.
TEST_F(BucketCache, KeepsALiveDayBrieflyAndAnEndedDayForGood) {
    EXPECT_EQ(Cache::dayKey(today), u"s|u|Africa/Douala|2026-03-18|r32c.fraudnet.v1"_s);
    Cache::writeDay(today, {}, now());
    Cache::writeDay(yesterday, {}, now());
    advance(44s);
    EXPECT_TRUE(Cache::readDay(today, false));
    advance(1s);
    EXPECT_FALSE(Cache::readDay(today, false));
    advance(72h);
    EXPECT_FALSE(Cache::readDay(today, false));
    EXPECT_TRUE(Cache::readDay(today));
    EXPECT_TRUE(Cache::readDay(yesterday, false));
}

// A key maker fixes scope and zone once and adds user and date per call. It has to give the very
// text that `dayKey` gives, or days written through one would be missed through the other.
TEST_F(BucketCache, MakesEachDaysKeyTheSameWhetherAloneOrForATeam) {
    const Cache::DayKeyMaker team(u"s"_s, u"Europe/Paris"_s);
    // The cases cover the edges of the date format: the year 987 is padded to 0987, 12026 keeps
    // its five digits, and an invalid date becomes 0000-00-00. A null user leaves an empty field
    // between its separators.
    const struct {
        QString userUid;
        QDate day;
        QString key;
    } cases[] = {
        {u"u"_s, QDate(2026, 1, 5), u"s|u|Europe/Paris|2026-01-05|r32c.fraudnet.v1"_s},
        {u"élodie"_s, QDate(987, 12, 31), u"s|élodie|Europe/Paris|0987-12-31|r32c.fraudnet.v1"_s},
        {QString(), QDate(), u"s||Europe/Paris|0000-00-00|r32c.fraudnet.v1"_s},
        {u"u"_s, QDate(12026, 3, 18), u"s|u|Europe/Paris|12026-03-18|r32c.fraudnet.v1"_s},
    };
    for (const auto& [userUid, day, key] : cases) {
        EXPECT_EQ(team.of(userUid, day), key);
        EXPECT_EQ(Cache::dayKey({day, u"s"_s, u"Europe/Paris"_s, userUid}), key);
    }
    const TempiBucketDays days{{QDate(2026, 2, 27), QDate(2026, 3, 2)}, u"s"_s, u"Europe/Paris"_s, {u"u"_s, u"v"_s}};
    QStringList oneByOne;
    for (const TempiBucketDay& day : days.each()) oneByOne.append(Cache::dayKey(day));
    EXPECT_EQ(Cache::dayKeys(days), oneByOne);
    // Keys run member by member. 27 February to 2 March 2026 is four days, so indexes 0 to 3
    // belong to u and index 4 is v's first day.
    EXPECT_EQ(oneByOne[4], u"s|v|Europe/Paris|2026-02-27|r32c.fraudnet.v1"_s);
}

// The second load is more urgent than the first, so it starts a loader of its own. The third is
// less urgent than the one now running and joins it, which leaves two loaders for three callers.
TEST_F(BucketCache, JoinsALoadUnlessMoreUrgent) {
    const auto background = load();
    const auto urgent = load(Priority::interactiveFiveMinuteBucket);
    const auto joined = load();
    ASSERT_EQ(calls.size(), 2);
    calls[0].complete(bucketsOn(kSampleToday, 1));
    // The background load's own loader did answer, but its caller gets a failure and the answer is
    // not used: the urgent load now owns the day.
    EXPECT_TRUE(failureOf(background).is<TempiProductivityRequestSuperseded>());
    const auto joinedLater = load();
    calls[1].complete(bucketsOn(kSampleToday, 2));
    EXPECT_EQ(wait(urgent)->first().productiveSeconds, 2);
    // The last `load()` in this list begins after the urgent one has finished, so the cache
    // answers it and `calls` stays at two. The others shared the running load.
    for (const auto& other : {joined, joinedLater, load()}) EXPECT_EQ(wait(other), wait(urgent));
    EXPECT_EQ(calls.size(), 2);
}

// The clock is at 0 for the first failure. At 4 seconds a load is refused without reaching the
// loader, and at 5 it may run again. The third attempt follows the second failure at once, because
// the retry call lifts the block for that user. Hence three loader calls for four loads.
TEST_F(BucketCache, BlocksADayForFiveSecondsAfterAFailure) {
    const auto loadAndFail = [&] {
        const auto failing = load();
        calls.last().fail(NetworkError());
        EXPECT_TRUE(failureOf(failing).is<NetworkError>());
    };
    loadAndFail();
    advance(4s);
    EXPECT_EQ(failureOf(load()).message(), u"Canonical Tempi metrics are temporarily unavailable."_s);
    advance(1s);
    loadAndFail();
    tempiAllowRangeBucketRetryForUsers({{kSampleToday, kSampleToday}, u"s"_s, kSampleZone, {u"u"_s}});
    loadAndFail();
    EXPECT_EQ(calls.size(), 3);
}

// Each action comes while the loader is still waiting. The late answer must then neither reach the
// caller nor be written, otherwise it would bring back a day that had just been dropped.
TEST_F(BucketCache, DropsALoadThatWasOvertaken) {
    const QList<Callback<>> overtakings = {
        [&] { Cache::evictDay(today); },
        [&] { Cache::evictDaysAcrossScopes({{kSampleToday}, kSampleZone, {u"u"_s}}); },
        [&] { Cache::clear(); },
        [&] { tempiInvalidateAccessCaches(); },
        [&] { requests.forRequest(u"another page"_s); },
    };
    for (const auto& overtake : overtakings) {
        const auto running = load();
        overtake();
        calls.last().complete(bucketsOn(kSampleToday));
        EXPECT_TRUE(failureOf(running).is<TempiProductivityRequestSuperseded>());
        EXPECT_FALSE(Cache::readDay(today));
    }
}

// Readers may still hold a list when its day is dropped, so two things are checked apart: the day
// is out of reach at once, and its memory is released later, when the turn ends.
TEST_F(BucketCache, WhatItDropsIsNeverReadAgainAndIsFreedOnceTheTurnEnds) {
    const QList<Callback<>> drops = {
        [&] { Cache::evictDay(today); },
        [&] { Cache::evictDaysAcrossScopes({{kSampleToday}, kSampleZone, {u"u"_s}}); },
        [&] { Cache::clear(); },
        [&] { tempiInvalidateAccessCaches(); },
    };
    for (const auto& drop : drops) {
        cacheRange({{kSampleToday, State::complete}}, bucketsOn(kSampleToday));
        // A weak pointer watches the list without keeping it alive. A `TempiBucketList` held here
        // would itself stop the list from being freed and the last check could not pass.
        const TempiBucketList::weak_type dropped = Cache::readDay(today);
        ASSERT_TRUE(Coverage::isComplete(today));
        drop();
        // The memory cache and the persisted records both held the list: it waits for the pool, out of every reach.
        EXPECT_FALSE(dropped.expired());
        EXPECT_FALSE(Cache::readDay(today) || Cache::heldUnder(Cache::dayKey(today)).buckets);
        EXPECT_FALSE(Coverage::isComplete(today) || Coverage::completeDay(today));
        // Hydrating tries to bring the day back from the persisted records. If the drop had
        // reached memory alone, the day would reappear here.
        wait(Cache::hydrateDay(today));
        EXPECT_FALSE(Cache::readDay(today));
        pump();
        EXPECT_TRUE(dropped.expired());
    }
}

// The second that passes puts the direct write after the start of the load. When the load then
// answers with 1, its caller receives the newer 2 instead, and so agrees with what the cache
// holds.
TEST_F(BucketCache, PrefersADayWrittenDuringItsLoad) {
    const auto running = load();
    advance(1s);
    Cache::writeDay(today, bucketsOn(kSampleToday, 2), now());
    calls[0].complete(bucketsOn(kSampleToday, 1));
    EXPECT_EQ(wait(running)->first().productiveSeconds, 2);
}

TEST_F(BucketCache, EvictsBothTiersInTheAcceptedScopes) {
    // The scope contains the separator that keys use, so an eviction has to recover the scope
    // "mine|live" whole before it hands it to the predicate.
    const TempiBucketDay evicted = on(kSampleToday, u"mine|live"_s);
    for (const auto& day : {evicted, today, yesterday}) Cache::writeDay(day, {}, now());
    Cache::evictDaysAcrossScopes({{kSampleToday}, kSampleZone, {u"u"_s, u"other"_s}, [](const QString& scope) {
                                      return scope == u"mine|live";
                                  }});
    EXPECT_FALSE(Cache::readDay(evicted));
    // Memory is emptied and the records are left, so what the next reads find was persisted.
    // Without this step a record that survived the eviction would go unnoticed.
    Cache::clear(false);
    for (const auto& day : {evicted, today, yesterday}) wait(Cache::hydrateDay(day));
    EXPECT_FALSE(Cache::readDay(evicted));
    EXPECT_TRUE(Cache::readDay(today) && Cache::readDay(yesterday));
}

// The eviction is compared with a plain check of every day's fields. There are 5 scopes, 2 zones,
// 6 users and 4 days, so 240 days are written in each of the four rounds.
TEST_F(BucketCache, EvictsAcrossScopesExactlyTheDaysThatAPlainPassFinds) {
    // These values are easy to confuse once joined into a key: the scope "|u|" looks like a user
    // field, "u|x" holds a separator, and "member-12" ends in the same digit as "member-2".
    // Matching by a piece of the key would evict too much or too little.
    const QStringList scopes = {u"s"_s, u"me|w|live"_s, u"other|w|live"_s, u"me|w|"_s + QString(300, u'x'), u"|u|"_s};
    const QStringList zones = {kSampleZone, u"UTC"_s};
    const QStringList users = {u"u"_s, u"xu"_s, u"u|x"_s, u"v"_s, u"member-12"_s, u"member-2"_s};
    const QList<QDate> days = {kSampleToday.addDays(-40), kSampleYesterday, kSampleToday, kSampleToday.addDays(1)};
    QList<TempiBucketDay> all;
    for (const QString& scope : scopes)
        for (const QString& zone : zones)
            for (const QString& user : users)
                for (const QDate day : days) all.append({day, scope, zone, user});
    const QList<QDate> evictedDays = {kSampleYesterday, kSampleToday.addDays(1)};
    const QStringList evictedUsers = {u"u"_s, u"u|x"_s, u"member-2"_s};
    const auto acceptsScope = [](const QString& scope) { return scope.startsWith(u"me|w|"); };
    // This works on the day's fields and not on its key, so it cannot repeat a mistake made in
    // taking keys apart.
    const auto isEvicted = [&](const TempiBucketDay& day, bool everyScope) {
        return evictedDays.contains(day.day) && day.timezone == kSampleZone && evictedUsers.contains(day.userUid) &&
               (everyScope || acceptsScope(day.scope));
    };

    // With the memory emptied first, only the persisted records hold the days to evict.
    for (const bool memoryEmptied : {false, true})
        for (const bool everyScope : {false, true}) {
            SCOPED_TRACE(testing::Message() << "memory emptied " << memoryEmptied << ", every scope " << everyScope);
            Cache::clear();
            for (const TempiBucketDay& day : all) Cache::writeDay(day, bucketsOn(day.day), now());
            if (memoryEmptied) Cache::clear(false);
            // An empty function stands for no restriction on the scope, so each scope's matching
            // days go.
            Cache::evictDaysAcrossScopes({evictedDays, kSampleZone, evictedUsers,
                                          everyScope ? std::function<bool(const QString&)>() : acceptsScope});
            const auto heldNow = [&] {
                QList<bool> held;
                for (const TempiBucketDay& day : all) held.append(bool(Cache::readDay(day)));
                return held;
            };
            QList<bool> expected;
            for (const TempiBucketDay& day : all) expected.append(!isEvicted(day, everyScope));
            // Two dates, one zone and three users make 6 evicted days per scope: 30 over the five
            // scopes, or 12 over the two that begin with "me|w|". The count guards against a model
            // that expects nothing to go.
            ASSERT_EQ(expected.count(false), everyScope ? 30 : 12);
            // This check is left out when memory was emptied, since a plain read would then miss
            // the surviving days too. The hydrated check below covers both rounds.
            if (!memoryEmptied) EXPECT_EQ(heldNow(), expected);
            Cache::clear(false);
            for (const TempiBucketDay& day : all) wait(Cache::hydrateDay(day));
            EXPECT_EQ(heldNow(), expected);
        }
}

// One member of a valid record is changed at a time, and the record is stored again under the same
// key. Unusable content has to read as no record at all, not as an empty day.
TEST_F(BucketCache, IgnoresADamagedOrForeignRecord) {
    const QString key = Cache::dayKey(yesterday);
    Cache::writeDay(yesterday, bucketsOn(kSampleYesterday), now());
    const JsonObject record = wait(TempiLocalRecordStore::read(u"buckets-v1|" + key)).members();
    const auto readWith = [&](const char* member, const Json& value) {
        // `JsonObject(record)` makes a copy, so one change does not carry over into the next case.
        TempiLocalRecordStore::write(u"buckets-v1|" + key, JsonObject(record).set(member, value));
        return wait(TempiPersistentBucketRecords::read(key));
    };
    // Setting the key to its own value changes nothing. This shows that a rewritten record is
    // accepted, so the refusals below come from the changed member.
    EXPECT_EQ(*readWith("key", key).value().buckets, bucketsOn(kSampleYesterday));
    EXPECT_FALSE(readWith("key", "another"));
    EXPECT_FALSE(readWith("savedAt", "never"));
    EXPECT_FALSE(readWith("buckets", JsonArray{1}));
}

TEST_F(BucketCache, CoversOnlyTheDaysThatASnapshotSettles) {
    const QDate hollow = kSampleToday.addDays(-2);
    const QDate open = kSampleToday.addDays(-3);
    // Two of these days contradict themselves or are unsettled: `hollow` is called complete but
    // has no buckets, and `open` has a bucket but an unknown state. Neither is cached, whereas an
    // empty day is accepted when its state says completeEmpty.
    cacheRange({{open, State::unknown},
                {hollow, State::complete},
                {kSampleYesterday, State::completeEmpty},
                {kSampleToday, State::complete}},
               bucketsOn(kSampleToday) + bucketsOn(open));
    EXPECT_FALSE(Cache::readDay(on(hollow)) || Cache::readDay(on(open)));
    EXPECT_TRUE(Coverage::isComplete(today));

    using enum TempiHistoryDayAvailability;
    const TempiHistoryDayAvailabilityScope calendar{{u"u"_s}, kSampleZone, u"s"_s};
    EXPECT_EQ(calendar.forEmptyDay(kSampleYesterday), completeEmpty);
    // Today's coverage is complete, but with a bucket in it, so it does not vouch for today being
    // empty.
    EXPECT_EQ(calendar.forEmptyDay(kSampleToday), unknown);
    EXPECT_EQ(calendar.forEmptyDay(kSampleToday.addDays(1)), future);
    // What the calendar asks of every day, whatever its members' days hold.
    EXPECT_FALSE(calendar.isToCome(kSampleYesterday) || calendar.isToCome(kSampleToday));
    EXPECT_TRUE(calendar.isToCome(kSampleToday.addDays(1)));
    // A team's day is empty only when it is so for each member.
    const auto ofTeam = [&](const QStringList& members) {
        return TempiHistoryDayAvailabilityScope{members, kSampleZone, u"s"_s}.forEmptyDay(kSampleYesterday);
    };
    const TempiBucketDay other{kSampleYesterday, u"s"_s, kSampleZone, u"v"_s};
    EXPECT_EQ(ofTeam({u"u"_s, u"v"_s}), unknown);
    Cache::writeDay(other, {}, now());
    Coverage::write(other, State::completeEmpty, now(), u"r1"_s);
    EXPECT_EQ(ofTeam({u"u"_s, u"v"_s}), completeEmpty);
    EXPECT_EQ(ofTeam({u"v"_s, u"u"_s, u"w"_s}), unknown);
    // A member without an id cannot be vouched for, so the whole team's day becomes unknown.
    EXPECT_EQ(ofTeam({u"u"_s, QString()}), unknown);

    // This snapshot was computed a second before the one already cached, so today keeps its
    // bucket. Arriving later is not enough to win.
    cacheRange({{kSampleToday, State::completeEmpty}}, {}, now() - 1s);
    EXPECT_EQ(Cache::readDay(today)->size(), 1);
    advance(45s);
    // Coverage of today lapses after the same 45 seconds as the day itself.
    EXPECT_FALSE(Coverage::isComplete(today));
}

// The same days are asked about one by one and then for groups of members, and the two ways must
// agree. By the end u's today is 50 seconds old, past the 45 a live day lasts, while v's and w's
// are 20 seconds old and still count.
TEST_F(BucketCache, ReadsATeamsCoverageAsItReadsEachMembersDay) {
    const auto of = [](const char* member, QDate day, const QString& zone = kSampleZone) {
        return TempiBucketDay{day, u"s"_s, zone, QString::fromLatin1(member)};
    };
    const auto cover = [](const TempiBucketDay& day, const Buckets& buckets) {
        Cache::writeDay(day, buckets, now());
        Coverage::write(day, buckets.isEmpty() ? State::completeEmpty : State::complete, now(), u"r1"_s);
    };
    const QStringList team{u"u"_s, u"v"_s, u"w"_s, u"x"_s};
    for (const QString& member : team) cover({kSampleYesterday, u"s"_s, kSampleZone, member}, {});
    cover(of("u", kSampleToday), bucketsOn(kSampleToday));
    advance(30s);
    cover(of("v", kSampleToday), {});
    cover(of("w", kSampleToday), {});
    advance(20s);
    // u's today has gone stale, v's yesterday is evicted, w's is loaded again without its coverage, and x's today is
    // known only in another zone.
    Cache::evictDay(of("v", kSampleYesterday));
    // Writing the day again leaves its buckets cached but its earlier coverage no longer applies,
    // so w's yesterday is missing from `found`.
    Cache::writeDay(of("w", kSampleYesterday), {}, now());
    cover(of("x", kSampleToday, u"Europe/Paris"_s), {});

    QStringList found;
    for (const TempiBucketDay& day :
         TempiBucketDays{{kSampleYesterday, kSampleToday}, u"s"_s, kSampleZone, team}.each())
        if (Coverage::completeDay(day)) found.append(day.userUid + u' ' + day.day.toString(Qt::ISODate));
    EXPECT_EQ(found, QStringList({u"u 2026-03-17"_s, u"v 2026-03-18"_s, u"w 2026-03-18"_s, u"x 2026-03-17"_s}));

    const auto allEmpty = [&](QDate day, const QStringList& members, const QString& zone = kSampleZone) {
        return Coverage::emptyIsCompleteForAll({{day, day}, u"s"_s, zone, members});
    };
    EXPECT_TRUE(allEmpty(kSampleYesterday, {u"u"_s, u"x"_s}));
    EXPECT_FALSE(allEmpty(kSampleYesterday, {u"u"_s, u"v"_s, u"x"_s}));
    EXPECT_FALSE(allEmpty(kSampleYesterday, {u"w"_s}));
    EXPECT_TRUE(allEmpty(kSampleToday, {u"v"_s, u"w"_s}));
    EXPECT_FALSE(allEmpty(kSampleToday, {u"v"_s, u"u"_s}));
    EXPECT_FALSE(allEmpty(kSampleToday, {u"x"_s}));
    EXPECT_TRUE(allEmpty(kSampleToday, {u"x"_s}, u"Europe/Paris"_s));
    // With no members there is nobody to vouch for the day, so the answer is false, not the true
    // that a plain "for all" over an empty list would give.
    EXPECT_FALSE(allEmpty(kSampleToday, {}));
    EXPECT_FALSE(allEmpty(kSampleYesterday, {u"u"_s, QString()}));
}

TEST_F(BucketCache, RestoresCoverageOnlyForTheDayItWasRecordedWith) {
    cacheRange({{kSampleYesterday, State::completeEmpty}}, {});
    Cache::clear(false);
    wait(Cache::hydrateDay(yesterday));
    // Hydrating the day restores its buckets alone. Its coverage comes back with a separate call.
    EXPECT_FALSE(Coverage::isComplete(yesterday));
    wait(Coverage::hydrate(yesterday));
    EXPECT_TRUE(Coverage::emptyIsComplete(yesterday));

    // The day is now one second newer than the coverage on record. That coverage describes the
    // earlier contents, so hydrating must not attach it to these.
    Cache::writeDay(yesterday, {}, now() + 1s);
    wait(Coverage::hydrate(yesterday));
    EXPECT_FALSE(Coverage::isComplete(yesterday));
}

TEST_F(BucketCache, KeepsTheCoverageOfEveryCachedDayHoweverMany) {
    const auto daysAgo = [](int days) { return on(kSampleToday.addDays(-days)); };
    // The day checked at the end, one day ago, is written first. It would be the first to lose its
    // coverage if older entries made room for later ones. The count starts at 1 because today
    // would go stale by itself.
    for (int days = 1; days <= 2049; ++days) {
        Cache::writeDay(daysAgo(days), {}, now());
        Coverage::write(daysAgo(days), State::completeEmpty, now(), u"r1"_s);
    }
    EXPECT_TRUE(Coverage::isComplete(daysAgo(1)));
}

// The scopes have 5000 characters each and the keys fewer than 100, so a key cannot contain its
// scope. The predicate below still compares against the full scope, which has to be remembered
// apart from the key.
TEST_F(BucketCache, ALongScopeMakesShortKeysAndIsStillKnownToEvictions) {
    const TempiBucketDay first{kSampleToday, QString(5000, u'a'), kSampleZone, u"u"_s};
    const TempiBucketDay second{kSampleToday, QString(5000, u'b'), kSampleZone, u"u"_s};
    for (const TempiBucketDay& day : {first, second}) Cache::writeDay(day, {}, now());
    EXPECT_LT(Cache::dayKey(first).size(), 100);

    Cache::evictDaysAcrossScopes(
        {{kSampleToday}, kSampleZone, {u"u"_s}, [&](const QString& scope) { return scope == first.scope; }});
    EXPECT_FALSE(Cache::readDay(first));
    EXPECT_TRUE(Cache::readDay(second));

    // A copy of a scope, as a load that runs beside another holds, has the same short key.
    EXPECT_EQ(Cache::dayKey({kSampleToday, QString(5000, u'a'), kSampleZone, u"u"_s}), Cache::dayKey(first));
}

TEST_F(BucketCache, DependenciesNoticeEvictionsAndClears) {
    const TempiBucketDays days{{kSampleYesterday, kSampleToday.addDays(5)}, u"s"_s, kSampleZone, {u"u"_s}};
    const auto captured = TempiBucketSnapshotDependencies::capture(days);
    // The range reaches five days past today, yet evicting tomorrow leaves the capture current and
    // its token without any day.
    Cache::evictDay(on(kSampleToday.addDays(1)));
    EXPECT_TRUE(captured.isCurrent());
    EXPECT_EQ(captured.token(), u"0:"_s);

    Cache::evictDaysAcrossScopes({{kSampleToday}, kSampleZone, {u"u"_s}});
    EXPECT_FALSE(captured.isCurrent());
    // Replacing a day renews that day's version alone. Today is the one that changed, so replacing
    // yesterday cannot make the capture current and gives nothing, while replacing today gives a
    // capture that lists today's key with 1, for its one eviction.
    EXPECT_FALSE(captured.replacingDay(kSampleYesterday));
    EXPECT_EQ(captured.replacingDay(kSampleToday).value().token(), u"0:" + Cache::dayKey(today) + u"=1");

    // The token does not depend on the order in which members were captured.
    const TempiBucketDays pair{{kSampleToday, kSampleToday}, u"s"_s, kSampleZone, {u"v"_s, u"u"_s}};
    // The result is dropped on purpose: v has nothing cached, and capturing is what makes v's key
    // known to the eviction that follows.
    TempiBucketSnapshotDependencies::capture(pair);
    Cache::evictDaysAcrossScopes({{kSampleToday}, kSampleZone, {u"v"_s}});
    const QString v = Cache::dayKey(pair.of(u"v"_s, kSampleToday));
    EXPECT_EQ(TempiBucketSnapshotDependencies::capture(pair).token(),
              u"0:" + Cache::dayKey(today) + u"=1;" + v + u"=1");

    // A clear touches all captured days at once, so renewing a single one no longer helps.
    Cache::clear();
    EXPECT_FALSE(captured.isCurrent() || captured.replacingDay(kSampleToday));
}

// Recapturing builds on an earlier capture instead of starting over, and has to equal a fresh
// capture whatever changed in between. Three starting sets, four changes and three target sets
// give 36 combinations, including members who join, leave or change places.
TEST_F(BucketCache, ARecaptureIsTheCaptureOfItsDaysAndReachesItsNewMembers) {
    const DateRange range{kSampleYesterday.addDays(-2), kSampleToday.addDays(2)};
    const TempiBucketDays alone{range, u"s"_s, kSampleZone, {u"u"_s}};
    const TempiBucketDays team{range, u"s"_s, kSampleZone, {u"v"_s, u"u"_s, u"w"_s}};
    const TempiBucketDays reordered{range, u"s"_s, kSampleZone, {u"w"_s, u"u"_s, u"v"_s}};
    const auto evict = [](const QString& userUid) {
        Cache::evictDaysAcrossScopes({{kSampleYesterday}, kSampleZone, {userUid}});
    };
    const QList<std::pair<const char*, std::function<void()>>> changes{
        {"nothing", [] {}},
        {"a day of a member who stays evicted", [&] { evict(u"u"_s); }},
        {"a day of a member who comes or goes evicted", [&] { evict(u"w"_s); }},
        {"the cache cleared", [] { Cache::clear(); }},
    };
    for (const TempiBucketDays& before : {alone, team, alone.over({kSampleYesterday, kSampleToday})})
        for (const auto& [change, meanwhile] : changes)
            for (const TempiBucketDays& after : {team, reordered, alone}) {
                SCOPED_TRACE(change);
                Cache::clear();
                const auto earlier = TempiBucketSnapshotDependencies::capture(before);
                meanwhile();
                const auto recaptured = TempiBucketSnapshotDependencies::recapture(earlier, after);
                const auto captured = TempiBucketSnapshotDependencies::capture(after);
                EXPECT_EQ(recaptured, captured);
                EXPECT_EQ(recaptured.token(), captured.token());
                EXPECT_TRUE(recaptured.isCurrent());
                // Every member's keys are known to an eviction across scopes, the new ones' too.
                for (const QString& userUid : after.userUids) {
                    // The eviction of the previous member has outdated `recaptured`, so a current
                    // capture is made from it before the next member is tried.
                    const auto kept = TempiBucketSnapshotDependencies::recapture(recaptured, after);
                    evict(userUid);
                    EXPECT_FALSE(kept.isCurrent()) << qPrintable(userUid);
                }
            }

    const auto earlier = TempiBucketSnapshotDependencies::capture(alone);
    // The range holds four days up to today, and v and w are new, so 8 members' days are left to
    // capture. The order of the members makes no difference.
    EXPECT_EQ(earlier.uncapturedDays(team), 2 * alone.untilToday().range.days().size());
    EXPECT_EQ(earlier.uncapturedDays(reordered.over(alone.range)), 2 * alone.untilToday().range.days().size());
    EXPECT_EQ(earlier.uncapturedDays(alone), 0);
}

} // namespace

} // namespace tempi
