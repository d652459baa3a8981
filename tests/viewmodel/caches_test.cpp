/*
 * Checks a cache of dashboard snapshots, which is held in memory and backed by stored records, and
 * a cache of signed URLs. The snapshot tests read through a second cache to see what was really
 * stored, and move the clock to test the age of a record. The URL tests count how often the loader
 * is called.
 */
#include "core/literals.h"
#include "support/core/test_world.h"
#include "viewmodel/tempi_dashboard_invalidation.h"
#include "viewmodel/tempi_dashboard_key.h"
#include "viewmodel/tempi_signed_url_cache.h"

#include <gtest/gtest.h>

namespace tempi {
namespace {

const DateRange kWeek{{2026, 3, 9}, {2026, 3, 15}};

QString keyOf(const OptionalText& member, const QString& workspace = u"w"_s) {
    return TempiDashboardKey{.actorUid = u"me"_s, .range = kWeek, .memberUid = member, .workspaceId = workspace}.text();
}

struct Snapshots : testing::Test {
    /// What another page would find.
    static TempiSnapshotRef stored(const QString& key) {
        // A new cache has nothing in memory, so what it finds can only come from the record.
        return wait(std::make_shared<TempiDashboardSnapshotCache>()->hydrate(key));
    }

    const std::shared_ptr<TempiDashboardSnapshotCache> cache = std::make_shared<TempiDashboardSnapshotCache>();
};

TEST_F(Snapshots, ComeBackFromTheirRecordWithoutTheIcons) {
    TempiDashboardSnapshot snapshot{.hasActivitySnapshot = true,
                                    .capturedAt = now(),
                                    .summaries = {{.userUid = u"ana"_s, .day = kWeek.end, .trackedSeconds = 7}},
                                    .topUrls = {{.name = u"a.test"_s}},
                                    .iconCatalog = {{u"app-a"_s, {}}},
                                    .scopedUserUids = {u"ana"_s},
                                    .overview = {.membersInScope = 1}};
    cache->store(keyOf({}), snapshot, kWeek);
    // Clears the icons from the expected value, since the record leaves them out while the rest
    // comes back equal.
    snapshot.iconCatalog.clear();
    ASSERT_TRUE(stored(keyOf({})));
    EXPECT_EQ(*stored(keyOf({})), snapshot);

    EXPECT_TRUE(snapshot.isHistoricalComplete(kWeek.end, u"UTC"_s));
    snapshot.summaries[0].algorithmVersion = kTempiPendingAlgorithmVersion;
    EXPECT_FALSE(snapshot.isHistoricalComplete(kWeek.end, u"UTC"_s));
}

TEST_F(Snapshots, AreAbsentWhenTornDatedAheadOrRemovedDuringTheRead) {
    // Written past the cache and holding only a date, this record must count as absent and not as
    // an empty snapshot.
    TempiLocalRecordStore::write(u"dashboard-r32c.fraudnet.v1|torn"_s, Json(JsonObject{{"savedAt", now()}}));
    EXPECT_FALSE(stored(u"torn"_s));

    cache->store(keyOf({}), {}, kWeek);
    // Turning the clock back dates the record 301 seconds ahead, which is refused; one second
    // later it is 300 ahead and accepted. The refusal does not delete it.
    setNow(now() - 301s);
    EXPECT_FALSE(stored(keyOf({})));
    setNow(now() + 1s);
    EXPECT_TRUE(stored(keyOf({})));

    const auto other = std::make_shared<TempiDashboardSnapshotCache>();
    const auto reading = other->hydrate(keyOf({}));
    // The read began before the clearing but must not bring the snapshot back after it.
    other->clear();
    EXPECT_FALSE(wait(reading));
}

TEST_F(Snapshots, AChangedDayDropsOnlyThoseThatShowIt) {
    // A change to Ana's day touches her own view and that of the whole workspace, but neither
    // Bob's view nor another workspace.
    const std::pair<QString, bool> survives[] = {
        {keyOf({}), false}, {keyOf(u"ana"_s), false}, {keyOf(u"bob"_s), true}, {keyOf({}, u"other"_s), true}};
    for (const auto& [key, kept] : survives) cache->store(key, {}, kWeek);
    const TempiHistorySubject ana{u"me"_s, u"w"_s, {u"ana"_s}, u"UTC"_s};

    tempiInvalidateDashboardHistory(*cache, ana, {kWeek.end.addDays(1)});
    EXPECT_TRUE((*cache)[keyOf({})]);
    tempiInvalidateDashboardHistory(*cache, ana, {kWeek.end});
    for (const auto& [key, kept] : survives) {
        EXPECT_EQ(bool((*cache)[key]), kept) << key.toStdString();
        EXPECT_EQ(bool(stored(key)), kept) << key.toStdString();
    }

    // The range passed in is 15 March alone and does not hold the changed 9 March, hence false.
    // Bob's stored week does hold it and is dropped.
    EXPECT_FALSE(tempiInvalidateTimelineSnapshots(*cache, keyOf({}), {kWeek.end, kWeek.end}, {kWeek.start}));
    EXPECT_FALSE(stored(keyOf(u"bob"_s)));
}

TEST(SignedUrls, AreSharedAndReusedUntilTheyNearExpiryButFailuresAreNot) {
    const auto cache = std::make_shared<TempiSignedUrlCache>();
    QList<Completer<OptionalText>> requests;
    const auto load = [&] {
        return cache->load(u" a.png "_s, [&](const QString&) { return requests.emplaceBack().future(); });
    };

    EXPECT_EQ(wait(load()), std::nullopt); // never answered
    // Ending without a URL stores nothing, so the next load has to ask again; the two loads after
    // it share one request.
    requests[0].complete();
    const auto first = load();
    const auto second = load();
    ASSERT_EQ(requests.size(), 2);
    requests[1].complete(u"signed"_s);
    EXPECT_EQ(wait(first), wait(second));

    // A URL is reused at 2999 seconds and asked for anew at 3000.
    advance(2999s);
    EXPECT_EQ(wait(load()), u"signed"_s);
    advance(1s);
    load();
    ASSERT_EQ(requests.size(), 3);
    requests[2].complete();
    pump();
}

TEST(SignedUrls, LiveTheirTimeFromWhenTheyAreStored) {
    const auto cache = std::make_shared<TempiSignedUrlCache>();
    int requests = 0;
    Completer<OptionalText> slow;
    const auto load = [&] {
        return cache->load(u"a.png"_s, [&](const QString&) {
            ++requests;
            return slow.future();
        });
    };
    const auto first = load();
    advance(10s);
    slow.complete(u"signed"_s);
    EXPECT_EQ(wait(first), u"signed"_s);
    // This is 3005 seconds after the request but 2995 after the answer. Counted from the request,
    // the URL would be too old and a second one would be asked for.
    advance(2995s);
    EXPECT_EQ(wait(load()), u"signed"_s);
    EXPECT_EQ(requests, 1);
}

} // namespace
} // namespace tempi
