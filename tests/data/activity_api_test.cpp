/*
 * Reads a day of activity through the API against the sandbox backend and checks that rows,
 * five-minute buckets, snapshots and exports tell the same story. The fixture fixes the time span,
 * zone and workspace, so a test chooses little more than the members. Faults placed on a named
 * backend call delay, replace or drop its answer, and the recorded requests show what was asked.
 * The last tests change the signed-in account or cut the connection to see which failures reach
 * the caller.
 */
#include "core/numbers.h"
#include "data/api/tempi_activity_api.h"
#include "sandbox/company/figures.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

using namespace TempiActivityRepository;

const WallClock kStart(kYesterday);
// The last second of the same day, so that the span does not touch the next one.
const WallClock kEnd = kStart + 24h - 1s;

struct ActivityApi : ApiTest {
    Future<QList<TempiActivityRow>> rowsOf(TempiUserFilter members, int limit) {
        return fetchActivityRows(
            api, {.start = kStart, .end = kEnd, .limit = limit, .userUids = members, .workspaceId = workspaceId()});
    }

    // With no filter the snapshot is still a valid request, as the classification test relies on;
    // an empty list is not.
    Future<TempiActivitySnapshot> snapshotOf(TempiUserFilter members = {}) {
        return fetchCachedActivitySnapshot(api, {.start = kStart,
                                                 .end = kEnd,
                                                 .timezone = kCompanyZone,
                                                 .userUids = members,
                                                 .workspaceId = workspaceId()});
    }

    DayQuery yesterday() const { return {.day = kYesterday, .timezone = kCompanyZone, .userUid = member(0).userUid}; }
};

TEST_F(ActivityApi, RowsBucketsAndTopListsOfADayAgree) {
    const auto rows = wait(rowsOf(userUids(1), 5));
    const auto buckets = wait(fetchFiveMinuteBuckets(api, yesterday()));
    const auto onPhone = wait(fetchPlatformFiveMinuteBuckets(api, yesterday(), TempiAgentPlatformFilter::android));
    const auto snapshot = wait(snapshotOf(userUids(1)));

    // A full day has 24 * 60 / 5 = 288 buckets, empty ones included.
    ASSERT_EQ(buckets.size(), 288);
    // Rules out that the sums below agree merely because both are zero.
    EXPECT_GT(sumOf(buckets, &TempiFiveMinuteBucket::trackedSeconds), 7 * 3600);
    EXPECT_EQ(sumOf(buckets, &TempiFiveMinuteBucket::trackedSeconds), sumOf(rows, &TempiActivityRow::durationSeconds));
    EXPECT_EQ(sumOf(buckets, &TempiFiveMinuteBucket::keyboardEventsTotal),
              sumOf(rows, &TempiActivityRow::keyboardEventsCount));
    EXPECT_EQ(sumOf(onPhone, &TempiFiveMinuteBucket::trackedSeconds), sumOf(rows, [](const auto& row) {
                  return row.devicePlatform == u"android"_s ? row.durationSeconds : 0;
              }));
    const TempiTopEntry& top = snapshot.apps.first();
    // The top entry has to equal the sum over the rows of the same app, so both must count time
    // alike.
    EXPECT_EQ(top.totalSeconds,
              sumOf(rows, [&](const auto& row) { return row.appName == top.name ? row.durationSeconds : 0; }));
    EXPECT_EQ(snapshot.recentRows.size(), 32);
    EXPECT_EQ(snapshot.recentRows.first(), rows.first());
}

TEST_F(ActivityApi, ReadsSixMembersAtATimeAndKeepsTheNewestRows) {
    // With each answer held back, the calls counted after the pump are those started side by side:
    // six of the seven, as the last waits for a free place.
    faults().delay("rpc_activity_rows_r30b", 1s).always();
    const auto pending = rowsOf(userUids(7), 150);
    pump();
    EXPECT_EQ(count("rpc_activity_rows_r30b"), 6);

    const auto rows = wait(pending);
    EXPECT_EQ(count("rpc_activity_rows_r30b"), 7);
    // A single call asks for 100 rows even though 150 are wanted, so the result has to be merged
    // from several members.
    EXPECT_EQ(lastParameters("rpc_activity_rows_r30b")["p_limit"], 100);
    EXPECT_EQ(rows.size(), 150);
    // Sorted newest first over the members together, not member by member.
    EXPECT_TRUE(std::ranges::is_sorted(rows, std::greater(), &TempiActivityRow::startedAt));
}

TEST_F(ActivityApi, ReadsNoMoreThanSixtyMembers) {
    QStringList members;
    // The names are the numbers themselves, so the last request tells where reading stopped: at
    // "60", with the 61st member left out.
    for (int number = 1; number <= 61; ++number) members.append(QString::number(number));
    // An answer without rows will do, since only the requests matter here.
    faults().answer("rpc_activity_rows_r30b", JsonObject()).always();
    wait(rowsOf(members, 150));
    EXPECT_EQ(count("rpc_activity_rows_r30b"), 60);
    EXPECT_EQ(lastParameters("rpc_activity_rows_r30b")["p_target_ref"], "60");
}

TEST_F(ActivityApi, AsksNothingWithoutNamedMembers) {
    // Neither a missing nor an empty list may be taken to mean everyone. Rows come back empty,
    // while the snapshot fails, and in both cases the backend is not asked.
    EXPECT_TRUE(wait(rowsOf(std::nullopt, 100)).isEmpty());
    EXPECT_TRUE(wait(rowsOf(QStringList(), 100)).isEmpty());
    EXPECT_EQ(failureOf(snapshotOf(QStringList())).message(), u"Invalid activity snapshot scope."_s);
    EXPECT_TRUE(sandbox().requests().isEmpty());
}

TEST_F(ActivityApi, RejectsASnapshotOfAnotherScope) {
    // Each change spoils one field of an otherwise good answer: a foreign scope, an end one second
    // or more off, a missing time, another version or an object in place of a list.
    for (const JsonObject& change :
         {JsonObject{{"workspace_id", "other"}}, JsonObject{{"timezone", "Europe/Paris"}},
          JsonObject{{"end_at", "2026-03-17T22:59:58Z"}}, JsonObject{{"cache_computed_at", nullptr}},
          JsonObject{{"cache_version", 2}}, JsonObject{{"urls", JsonObject()}}}) {
        overwrite("rpc_activity_snapshot_cached_r33a", change);
        EXPECT_EQ(failureOf(snapshotOf(userUids(1))).message(), u"Invalid cached activity snapshot."_s) << Json(change);
    }
}

TEST_F(ActivityApi, RefusesBucketsThatAreNotNet) {
    // An empty answer is no day of buckets. The second answer mixes two algorithm versions, and
    // one wrong entry is enough to refuse the whole.
    for (const char* answer : {"[]", R"([{"algorithm_version":"r32a.fraudnet.v1"},{"algorithm_version":"r32a.v1"}])"}) {
        faults().answer("rpc_member_5min_buckets_r17p", Json::parse(answer));
        EXPECT_EQ(failureOf(fetchFiveMinuteBuckets(api, yesterday())).message(),
                  u"Net bucket calculation is unavailable."_s);
    }
    // The caller gets a general message; the log keeps the kind of the underlying error.
    EXPECT_TRUE(logged(u"fetchFiveMinuteBuckets error=FormatError"_s));
}

TEST_F(ActivityApi, OnlyAnOwnerClassifiesAndItChangesLaterReads) {
    // Taken from the snapshot, so that the change is sure to hit an entry the later read shows
    // again.
    const QString domain = wait(snapshotOf()).domains.first().name;
    const Classification change{u"domain"_s, domain, u"unproductive"_s, u"team"_s, workspaceId()};
    EXPECT_TRUE(wait(upsertProductivityClassification(api, change)));
    EXPECT_EQ(wait(snapshotOf()).domains.first().productivity, u"unproductive"_s);

    signInAs(Account::employee);
    // A refused change is answered with false, while a refused read fails with 42501, the
    // PostgreSQL code for insufficient privilege.
    EXPECT_FALSE(wait(upsertProductivityClassification(api, change)));
    EXPECT_EQ(failureOf(rowsOf(userUids(1), 100)).backendCode(), u"42501"_s);
}

TEST_F(ActivityApi, ListsATeamAndExportsItsDay) {
    const QString team = member(0).teamId;
    EXPECT_EQ(wait(fetchGroupMemberUserUids(api, team))->size(), 9);
    const auto rows = *wait(fetchDeskTimeCompatibleExport(api, {.start = kStart, .end = kEnd, .groupId = team}));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first().name, member(0).displayName());
    EXPECT_EQ(rows.first().workStarts, u"08:00:00"_s);
    // Its tracked time is the dashboard's.
    const qint64 tracked = sandbox::totalsOf(company().workday(member(0), kYesterday)).tracked();
    // Hours, minutes and seconds of the total: 27125 seconds would read 07:32:05.
    EXPECT_EQ(rows.first().desktimeTime,
              u"%1:%2:%3"_s.arg(padded(tracked / 3600), padded(tracked % 3600 / 60), padded(tracked % 60)));

    // Without a connection both calls give an empty optional, which a caller can tell from an
    // empty team or export.
    faults().drop(kAnyRequest).always();
    EXPECT_EQ(wait(fetchGroupMemberUserUids(api, team)), std::nullopt);
    EXPECT_EQ(wait(fetchDeskTimeCompatibleExport(api, {.start = kStart, .end = kEnd})), std::nullopt);
}

} // namespace
} // namespace tempi
