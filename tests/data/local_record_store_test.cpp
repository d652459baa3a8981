/*
 * Checks the order in which the local store's reads, writes and removals take effect, and the
 * revision check that tells which cached days have changed. The two are linked: a removal in the
 * store also voids a revision check that is under way. Futures are often created well before they
 * are awaited, because the moment a read or check starts is what is being tested.
 */
#include "access/tempi_access_caches.h"
#include "data/tempi_local_record_store.h"
#include "data/tempi_remote_cache_revalidation.h"
#include "support/backend/test_backend.h"
#include "support/domain/activity_samples.h"

namespace tempi {
namespace {

namespace Store = TempiLocalRecordStore;

TEST(LocalRecordStore, AReadSeesWhatPrecededItUnlessARemovalFollows) {
    const Json record = JsonObject{{"n", 1}};
    Store::write(u"a"_s, record);
    // Started before the second write and awaited after it: it must still give n = 1.
    const auto beforeWrite = Store::read(u"a"_s);
    Store::write(u"a"_s, JsonObject{{"n", 2}});
    EXPECT_EQ(wait(beforeWrite), record);

    const auto beforeRemoval = Store::read(u"a"_s);
    // Removes nothing that is held, yet the pending read of "a" comes back null, while a read
    // started afterwards finds n = 2.
    Store::removeWhere([](const QString& key) { return key == u"b"; });
    EXPECT_TRUE(wait(beforeRemoval).isNull());
    EXPECT_EQ(wait(Store::read(u"a"_s))["n"], 2);
    tempiInvalidateAccessCaches();
    EXPECT_TRUE(wait(Store::read(u"a"_s)).isNull());
}

TEST(LocalRecordStore, ARemovalUnderAPrefixLeavesTheOtherFamiliesAlone) {
    // The keys other than the first two are near misses for the prefix "a|": a longer first part,
    // no separator, and the prefix in the middle.
    for (const QString& key : {u"a|1"_s, u"a|2|x"_s, u"ab|1"_s, u"a"_s, u"b|a|1"_s}) Store::write(key, JsonObject{});
    const int removals = Store::removalGeneration();
    // The predicate alone would also accept "ab|1", "a" and "b|a|1"; the prefix is what keeps
    // them.
    Store::removeWhere(u"a|"_s, [](const QString& key) { return key != u"a|2|x"; });
    Store::removeWhere(u"c|"_s, [](const QString&) { return true; });
    // The removal under "c|" matched nothing but still counts, hence plus two.
    EXPECT_EQ(Store::removalGeneration(), removals + 2);
    const auto held = [](const QString& key) { return !wait(Store::read(key)).isNull(); };
    EXPECT_FALSE(held(u"a|1"_s));
    for (const QString& key : {u"a|2|x"_s, u"ab|1"_s, u"a"_s, u"b|a|1"_s}) EXPECT_TRUE(held(key)) << key.toStdString();
    Store::removeAll({u"a"_s, u"b|a|1"_s, u"missing|1"_s});
    EXPECT_FALSE(held(u"a"_s) || held(u"b|a|1"_s));
    EXPECT_TRUE(held(u"ab|1"_s));
    Store::removeWhere([](const QString& key) { return key.endsWith(u'1'); });
    EXPECT_FALSE(held(u"ab|1"_s));
    EXPECT_TRUE(held(u"a|2|x"_s));
}

class RemoteCacheRevalidation : public testing::Test {
protected:
    // The callbacks capture the fixture and read `wanted` when called, so a test can withdraw
    // interest before the check ends.
    Future<QSet<QDate>> check() {
        return tempiRevalidateRemoteCache({
            .client = backend.client(),
            .actorUid = *backend.client()->userId(),
            .workspaceId = backend.workspaceId(),
            .userUids = {backend.company().members.front().userUid},
            .start = kSampleYesterday,
            .end = kSampleToday,
            .timezone = kSampleZone,
            .isCurrent = [this] { return wanted; },
            .onChanged = [this](const QSet<QDate>&) { ++reports; },
        });
    }

    const QSet<QDate> bothDays = {kSampleYesterday, kSampleToday};
    TestBackend backend{Account::owner};
    bool wanted = true;
    int reports = 0;
};

TEST_F(RemoteCacheRevalidation, ReportsTheDaysWhoseRevisionMoved) {
    // No revision is known yet, so both days count as changed; the second check finds nothing new.
    EXPECT_EQ(wait(check()), bothDays);
    EXPECT_TRUE(wait(check()).isEmpty());
    advance(2min);
    EXPECT_EQ(wait(check()), QSet{kSampleToday});
    backend.company().touch(backend.company().members.front());
    EXPECT_EQ(wait(check()), bothDays);
    // Four checks ran, and the one without changes made no report.
    EXPECT_EQ(reports, 3);
}

TEST_F(RemoteCacheRevalidation, AnOvertakenCheckLeavesTheChangeToTheNext) {
    wanted = false;
    EXPECT_TRUE(wait(check()).isEmpty());
    wanted = true;
    const auto acrossRemoval = check();
    // The key is unrelated; any removal during a check is enough to void its result.
    Store::remove(u"anything"_s);
    EXPECT_TRUE(wait(acrossRemoval).isEmpty());
    const auto earlier = check();
    const auto later = check();
    EXPECT_TRUE(wait(earlier).isEmpty());
    // None of the dropped checks recorded the new revisions, otherwise this one would find nothing
    // left to report.
    EXPECT_EQ(wait(later), bothDays);
    EXPECT_EQ(reports, 1);
}

TEST_F(RemoteCacheRevalidation, FailsOnABadOrLateAnswer) {
    // An empty list covers neither of the two days asked for, so it is an invalid answer and not
    // "no change".
    backend.faults().answer("rpc_daily_cache_revision_r35b", JsonObject{{"days", JsonArray()}});
    EXPECT_EQ(failureOf(check()).message(), u"Invalid Tempi revision metadata"_s);
    backend.faults().delay("rpc_daily_cache_revision_r35b", 6s);
    EXPECT_TRUE(failureOf(check()).is<TimeoutError>());
}

} // namespace

} // namespace tempi
