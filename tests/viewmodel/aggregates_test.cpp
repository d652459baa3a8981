/*
 * Checks the functions that turn summary, attendance, presence and activity rows into what a
 * dashboard shows. Inputs are built by hand and passed straight in, so no backend takes part. Many
 * expectations fix the order of the users too, and the scope tests keep a missing list, which
 * restricts nothing, apart from an empty one, which leaves nobody.
 */
#include "core/literals.h"
#include "support/core/test_world.h"
#include "viewmodel/tempi_dashboard_aggregates.h"
#include "viewmodel/tempi_dashboard_scope.h"

#include <gtest/gtest.h>

namespace tempi {
namespace {

const QString kAna = u"ana"_s;
const QString kBob = u"bob"_s;
const QDate kDay(2026, 3, 29);

// Takes hours and minutes beyond the clock too: at(24) is the midnight that ends the day, and
// at(0, -30) is 23:30 the evening before.
DateTime at(int hour, int minute = 0) {
    return WallClock(2026, 3, 29, hour, minute);
}

TEST(Aggregates, SumPerMemberAndWithholdSharesWhileADayIsPending) {
    QList<TempiDailySummary> summaries{
        {.userUid = kAna, .trackedSeconds = 50},
        {.userUid = kBob, .trackedSeconds = 200, .activeSeconds = 100, .productiveSeconds = 60},
        {.userUid = kBob,
         .trackedSeconds = 200,
         .activeSeconds = 100,
         .productiveSeconds = 40,
         .timeAtWorkSeconds = 160}};
    // Bob's rows are summed before the share is taken: 60 + 40 productive of 100 + 100 active
    // seconds is 50. Ana has no active seconds and gets 0.
    const auto rows = vmProductivityRowsFromSummaries(summaries);
    ASSERT_EQ(tempiUserUidsOf(rows), QStringList({kBob, kAna}));
    EXPECT_EQ(rows[0].productivePct, 50);
    EXPECT_EQ(rows[1].productivePct, 0);
    // Here the share is of tracked time: 100 of 400 seconds is 25.
    EXPECT_EQ(tempiMemberPerformanceRows(summaries)[0].productivityPct(), 25);

    summaries[0].algorithmVersion = kTempiPendingAlgorithmVersion;
    EXPECT_TRUE(vmProductivityRowsFromSummaries(summaries).isEmpty());

    const TempiAttendanceRecord late{.day = kDay, .userUid = kAna, .lateMinutes = 5};
    const TempiPeriodRows period{
        .range = {kDay, kDay},
        .summaries = summaries,
        .attendanceRecords = {late, late, {.day = kDay, .userUid = kBob, .lateMinutes = 9, .absent = true}},
        .scopedUserUids = {u"cleo"_s},
        .onlineUsers = {{.userUid = kAna, .deviceId = u"laptop"_s, .isActive = true, .secondsSinceLastSeen = 120},
                        {.userUid = kAna, .deviceId = u"phone"_s, .isOnline = true},
                        {.userUid = kBob, .isActive = true, .secondsSinceLastSeen = 121},
                        {.userUid = kBob, .isActive = true}}};
    // Cleo has no rows but is in the scope, which makes three members. Ana, seen 120 seconds ago,
    // is online; Bob is not, whether at 121 seconds or with no time given.
    const auto overview = vmBuildOverviewFromLocalData(period);
    EXPECT_EQ(std::tuple(overview.membersInScope, overview.activeMembers, overview.onlineMembers), std::tuple(3, 2, 1));
    EXPECT_EQ(overview.uniqueDevices, 2);
    EXPECT_EQ(tempiTeamSummary(period).onlineCount, 1);
    // 200 active seconds over 160 at work: the percentage is not capped at 100.
    EXPECT_EQ(overview.effectivenessPct, 125);
    // Ana's two late records of one day count once, and Bob's does not count because he was
    // absent.
    EXPECT_EQ(tempiTeamSummary(period).lateCount, 1);

    const TempiAdminOverview remote{.membersInScope = 12};
    EXPECT_EQ(vmCanonicalOverview(overview, remote, {}).membersInScope, 3);
    EXPECT_EQ(vmCanonicalOverview({}, remote, {}).membersInScope, 12);
}

TEST(Aggregates, MergeCheckinsIntoTrackedDays) {
    const QList<TempiAttendanceCheckin> checkins{{.userUid = kAna, .workdayDate = kDay, .checkinAt = at(8)},
                                                 {.userUid = kAna, .workdayDate = kDay, .checkinAt = at(9)},
                                                 {.userUid = kBob, .workdayDate = kDay, .checkinAt = at(10)}};
    // Where tracked days exist, check-ins only add to them: Ana's record takes the one at 9, and
    // Bob, who has no tracked day, gets no record.
    const auto tracked = vmMergeAttendanceRecords({{.day = kDay, .userUid = kAna}}, checkins);
    ASSERT_EQ(tempiUserUidsOf(tracked), QStringList{kAna});
    EXPECT_EQ(tracked[0].checkinAt, at(9));

    const auto untracked = vmMergeAttendanceRecords({}, checkins);
    ASSERT_EQ(tempiUserUidsOf(untracked), QStringList({kBob, kAna}));
    EXPECT_EQ(untracked[1].arrivalTime, at(8));
    EXPECT_EQ(untracked[1].checkinCount, 1);
}

TEST(TimelineScope, TellsNobodyFromEverybody) {
    EXPECT_EQ(tempiBuildTimelineScopeUserUids({}), std::nullopt);
    EXPECT_EQ(tempiBuildTimelineScopeUserUids({.restrictedToTeam = true}), QStringList());
    // The blank id is dropped, but the scope that it leaves empty still restricts, so Ana is not
    // let in.
    EXPECT_EQ(tempiBuildTimelineScopeUserUids({.summaryUids = {kAna}, .scopedUids = QStringList{u" "_s}}),
              QStringList());
    EXPECT_EQ(tempiBuildTimelineScopeUserUids(
                  {.attendanceUids = {kBob}, .summaryUids = {kAna, kBob}, .memberFilter = u" "_s}),
              QStringList({kBob, kAna}));

    const QString real = u"abcdef00-0000-4000-8000-000000000001"_s;
    const QList<TempiDailySummary> summaries{{.userUid = kAna}, {.userUid = real}, {.userUid = real}};
    // Without a scope the ids come from the summaries, once each, and "ana" is left out because it
    // is no UUID.
    EXPECT_EQ(vmWorkspaceScopedUserUids(summaries, std::nullopt), QStringList{real});
    EXPECT_EQ(vmWorkspaceScopedUserUids(summaries, QStringList()), QStringList());
}

TEST(ActivityDayPatch, ReplacesExactlyTheDayOfAClockChange) {
    const auto row = [](const char16_t* name, DateTime start, DateTime end) {
        return TempiActivityRow{.userUid = QString::fromUtf16(name), .startedAt = start, .endedAt = end};
    };
    // The clocks in Paris go forward on this day, so it has 23 hours: counting 24 from its first
    // midnight would reach 01:00 and take "next" as well. "across" only reaches into the day and
    // is still replaced, while "before" ends exactly at midnight and stays.
    const auto patched = tempiReplaceActivityRowsForLocalDay({{.userUid = u"undated"_s},
                                                              row(u"next", at(24), at(25)),
                                                              row(u"across", at(0, -30), at(0, 20)),
                                                              row(u"before", at(-1), at(0)),
                                                              row(u"last", at(23, 30), at(23, 40))},
                                                             kDay, {row(u"new", at(9), at(10))}, u"Europe/Paris"_s);
    EXPECT_EQ(tempiUserUidsOf(patched).join(u' '), u"before new next undated"_s);
}

} // namespace
} // namespace tempi
