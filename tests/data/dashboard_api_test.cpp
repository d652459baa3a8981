/*
 * Reads daily summaries, attendance and input series through the dashboard calls and compares them
 * with each other, with the five-minute buckets and with the compact summary. A summary read has
 * two stages: the stored rows come first, then the daily projection supplies figures such as
 * productive time. Tests break either stage with faults and look at what reaches the caller: rows,
 * pending figures, an error or a superseded request. Many cases first move the clock four seconds,
 * since a projection is shared for three.
 */
#include "core/numbers.h"
#include "data/api/tempi_activity_api.h"
#include "data/api/tempi_compact_period_api.h"
#include "data/api/tempi_dashboard_api.h"
#include "data/api/tempi_settings_api.h"
#include "domain/zones/tempi_timezones.h"
#include "support/core/held_workers.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

using namespace TempiDashboardRepository;

constexpr auto kSummaries = "rpc_daily_user_summary_range_15r";
constexpr auto kProjection = "rpc_daily_productivity_cache_read_v1";

template <class Record>
QList<qint64> figuresOf(const QList<Record>& records) {
    QList<qint64> sums;
    // One loop variable takes the nine pointers, so these fields must have one type within a
    // record. Their order is the order of the sums, which makes lists from different record types
    // comparable.
    for (const auto figure : {&Record::trackedSeconds, &Record::activeSeconds, &Record::productiveSeconds,
                              &Record::neutralSeconds, &Record::unproductiveSeconds, &Record::idleSeconds,
                              &Record::privateSeconds, &Record::keyboardEventsTotal, &Record::mouseClicksTotal})
        sums.append(sumOf(records, figure));
    return sums;
}

struct DashboardApi : testing::Test, TestApi {
    DashboardApi() : TestApi(Account::owner, {.company = {.members = 8}}) {}

    // Yesterday is the last day, so lastDays(7) starts six days before it.
    SummariesQuery lastDays(int count) const {
        return {.start = WallClock(kYesterday.addDays(1 - count)),
                .end = tempiDayEnd(kYesterday),
                .timezone = kCompanyZone,
                .workspaceId = workspaceId()};
    }

    void timeOut() const { faults().fail(kSummaries, "57014", "canceling statement due to Statement Timeout"); }

    /// With the pool held, which parses the answer too.
    void signInAgain(HeldWorkers& workers) const {
        const auto signedIn =
            client()->auth().signInWithPassword(company().user(Account::owner).email, sandbox::kDemoPassword);
        ASSERT_TRUE(advanceUntil([&] {
            workers.drain();
            return signedIn.isDone();
        }));
    }

    /// How many calls a read of `query` takes.
    int callsFor(const SummariesQuery& query) const {
        const int before = count(kSummaries);
        wait(fetchDailySummaries(api, query));
        return count(kSummaries) - before;
    }
};

TEST_F(DashboardApi, BucketsAddUpToSummariesAndThoseToTheCompactSummaryAndTheOverview) {
    SummariesQuery week = lastDays(7);
    week.expectedProductivityPolicyFingerprint =
        wait(TempiSettingsApi::fetchRuntimePolicy(api, {kCompanyZone, workspaceId()}))
            ->productivityToleranceFingerprint();
    const auto summaries = wait(fetchDailySummaries(api, week));
    ASSERT_GT(summaries.size(), 40);
    EXPECT_TRUE(std::ranges::is_sorted(summaries, {}, [](const auto& row) { return std::tie(row.day, row.userUid); }));

    for (const TempiDailySummary& summary : summaries.last(8)) {
        const auto buckets = wait(
            TempiActivityApi::fetchFiveMinuteBuckets(api, {summary.day, kCompanyZone, summary.userUid, workspaceId()}));
        EXPECT_EQ(figuresOf(buckets), figuresOf(QList{summary}));
    }
    const auto compact = wait(TempiCompactPeriodApi::fetchCompactPeriod(
        api, {workspaceId(), userUids(8), week.start.date(), kYesterday, kCompanyZone, u"all"_s}));
    const auto overview = wait(fetchAdminOverview(api, {week.start, week.end})).value();
    EXPECT_GT(overview.productiveSeconds, 0);
    EXPECT_EQ(figuresOf(summaries), figuresOf(QList{compact.summary->totals}));
    EXPECT_EQ(figuresOf(summaries), figuresOf(QList{overview}));

    // Leaving out the workspace must not change the totals, and hourly points must add up to the
    // same key presses as weekly ones.
    for (const OptionalText& workspace : {week.workspaceId, OptionalText()}) {
        const auto days =
            wait(fetchAttendanceRange(api, {.start = week.start, .end = week.end, .workspaceId = workspace}));
        EXPECT_EQ(sumOf(days, [](const auto& day) { return day.lateMinutes.value_or(0); }), overview.lateMinutes);
        for (const auto grain : {TempiAnalyticsGrain::hour, TempiAnalyticsGrain::week}) {
            const auto series = wait(fetchInputSeries(
                api, {.start = week.start, .end = week.end, .grain = grain, .workspaceId = workspace}));
            EXPECT_EQ(sumOf(series, &TempiInputSeriesPoint::keyboardEventsTotal), overview.keyboardEventsTotal);
        }
    }
    week.workspaceId.reset();
    EXPECT_EQ(wait(fetchDailySummaries(api, week)), summaries);
}

TEST_F(DashboardApi, ReadsOnlyTheAllowedMembers) {
    SummariesQuery query = lastDays(1);
    query.userUids = QStringList{member(0).userUid, member(2).userUid};
    EXPECT_EQ(wait(fetchDailySummaries(api, query)).size(), 2);
    query.userUid = member(2).userUid;
    EXPECT_EQ(wait(fetchDailySummaries(api, query)).size(), 1);
    // This member is outside the two allowed, so the read ends without asking the backend.
    query.userUid = member(1).userUid;
    EXPECT_EQ(callsFor(query), 0);
}

TEST_F(DashboardApi, ARangeThatTimedOutIsReadInChunksForAQuarterOfAnHour) {
    const auto whole = wait(fetchDailySummaries(api, lastDays(10)));
    timeOut();
    EXPECT_EQ(wait(fetchDailySummaries(api, lastDays(10))), whole);
    // The range counts as slow from its timeout on. Reading it in chunks after 14 minutes does not
    // renew that, so a minute later it is asked for whole again.
    advance(14min);
    EXPECT_EQ(callsFor(lastDays(10)), 3);
    advance(1min);
    EXPECT_EQ(callsFor(lastDays(10)), 1);

    timeOut();
    // One attempt that times out, then a chunk for each day.
    EXPECT_EQ(callsFor(lastDays(3)), 1 + 3);
    faults().answer(kSummaries, JsonArray{JsonObject{{"day", kYesterday}}});
    EXPECT_EQ(failureOf(fetchDailySummaries(api, lastDays(3))).message(),
              u"Invalid workspace daily summary boundary."_s);
    EXPECT_TRUE(logged(u"canonical daily projection error: StateError"_s));

    // A single day cannot be split, and 63 days are not split either, so the timeout reaches the
    // caller.
    for (const int unsplit : {1, 63}) {
        timeOut();
        EXPECT_EQ(failureOf(fetchDailySummaries(api, lastDays(unsplit))).backendCode(), u"57014"_s);
    }
}

TEST_F(DashboardApi, TheThirtyThirdSlowRangePushesTheOldestOut) {
    const auto range = [&](int number) {
        SummariesQuery query = lastDays(2);
        query.groupId = QString::number(number);
        return query;
    };
    for (int number = 0; number <= 32; ++number) {
        // The lasting empty answer of the previous round has to go first. The timeout is then
        // armed ahead of the new answer, so it takes the first call and the two chunks get the
        // empty array.
        faults().clear();
        timeOut();
        faults().answer(kSummaries, JsonArray()).always();
        ASSERT_EQ(callsFor(range(number)), 1 + 2);
    }
    // Ranges 1 to 32 are still known as slow and read in two chunks; range 0 is forgotten and
    // asked for whole.
    EXPECT_EQ(callsFor(range(1)), 2);
    EXPECT_EQ(callsFor(range(0)), 1);
}

TEST_F(DashboardApi, AnOvertakenReadEndsSilentlyAtAnyStage) {
    for (const char* stage : {kSummaries, kProjection}) {
        SummariesQuery query = lastDays(1);
        // The caller loses interest after one second and the answer needs two. It is unreadable as
        // well, so the empty log shows that an overtaken read does not report what went wrong with
        // its answer.
        query.isCurrent = [deadline = elapsed() + 1s] { return elapsed() < deadline; };
        faults().delay(stage, 2s);
        faults().garble(stage);
        EXPECT_TRUE(failureOf(fetchDailySummaries(api, query)).is<TempiProductivityRequestSuperseded>());
    }
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(DashboardApi, FiguresThatCannotBeTrustedAreAllShownAsPending) {
    // Tracked time comes from the stored rows and survives a projection that is turned down, while
    // productive time drops to zero. The pause keeps a projection shared from the previous case
    // from answering this one.
    const auto expectPending = [&](const SummariesQuery& query) {
        advance(4s);
        const auto summaries = wait(fetchDailySummaries(api, query));
        EXPECT_GT(sumOf(summaries, &TempiDailySummary::trackedSeconds), 0);
        EXPECT_EQ(sumOf(summaries, &TempiDailySummary::productiveSeconds), 0);
        EXPECT_TRUE(std::ranges::all_of(summaries, &TempiDailySummary::calculationPending));
    };
    for (const JsonMember& breach : JsonObject{{"algorithm_version", "r32a.v1"},
                                               {"settings_revision", 2},
                                               {"time_conserved", false},
                                               {"tolerated_seconds", 1.5},
                                               {"raw_absent_seconds", -1},
                                               {"raw_active_seconds", 1e18}}) {
        SCOPED_TRACE(breach.key.toStdString());
        faults().tamper(kProjection, [&](const Json& answer) {
            // One row is spoilt, yet expectPending wants every row pending: a single bad figure
            // discards the projection as a whole.
            JsonArray rows = answer["rows"].items();
            rows.last() = JsonObject(rows.last().members()).set(breach.key, breach.value);
            return JsonObject(answer.members()).set("rows", rows);
        });
        expectPending(lastDays(1));
    }
    for (const QString& outdated : {u"timeline:2:r22a.v1"_s, u"true:132:true:platform:1:r17w.v1"_s}) {
        SummariesQuery query = lastDays(1);
        query.expectedProductivityPolicyFingerprint = outdated;
        expectPending(query);
    }
    faults().garble(kProjection);
    expectPending(lastDays(1));
}

TEST_F(DashboardApi, ATeamsRowsComeThroughThePoolAsTheyWereAndOnlyToTheCallerWhoStillWantsThem) {
    SummariesQuery fortnight = lastDays(14);
    fortnight.userUids = userUids(5);
    // Read before the pool is replaced; from then on, work in it proceeds as the test releases it.
    const auto expected = wait(fetchDailySummaries(api, fortnight));
    ASSERT_GT(expected.size(), 40);

    const auto workers = std::make_shared<HeldWorkers>();
    installProcessWide<Workers>(workers);
    // Each answer is parsed, then checked, merged and decoded, a piece of work at a time.
    int pieces = 0;
    for (const bool signsOut : {false, true}) {
        // Stops a read at its first piece of work, the next one at its second, and so on. When
        // there is no such piece left to hold, that read runs to its end, must match the expected
        // rows, and ends the loop. Each stage is thus cut off once by the caller and once by a
        // sign-out.
        for (int piece = 1;; ++piece) {
            SCOPED_TRACE(testing::Message() << "piece " << piece << (signsOut ? ", signed out" : ", overtaken"));
            advance(4s);
            bool wanted = true;
            SummariesQuery query = fortnight;
            // Captured by reference, so clearing the flag overtakes a read already under way. It
            // stays true in the other round, where the sign-out alone has to end the read.
            query.isCurrent = [&wanted] { return wanted; };
            const auto reading = fetchDailySummaries(api, query);
            if (!workers->releaseUntilNthHeld(piece)) {
                workers->drain();
                EXPECT_EQ(wait(reading), expected);
                pieces = std::max(pieces, piece - 1);
                break;
            }
            if (signsOut)
                signOut();
            else
                wanted = false;
            workers->drain();
            EXPECT_TRUE(failureOf(reading).is<TempiProductivityRequestSuperseded>());
            // The next read needs a signed-in user again.
            if (signsOut) signInAgain(*workers);
        }
    }
    EXPECT_GE(pieces, 6);
    EXPECT_FALSE(logged(u"fetchDailySummaries"_s));
}

/// 04:45 in Douala, before anybody's shift.
struct EarlyMorning : testing::Test {
    // The comma expression lets a member initialiser run resetWorld(). Members are built in the
    // order of their declaration, so the clock is set before the backend is created; the two must
    // not change places.
    bool early = (resetWorld(kTestStart - 10h - 35min), true);
    TestApi backend;
};

TEST_F(EarlyMorning, ListsTodaysAttendanceOnlyOnceAShiftHasBegunOrSomebodyCheckedIn) {
    const WallClock today(kYesterday.addDays(1));
    const auto days = wait(fetchAttendanceRange(
        backend.api, {.start = today, .end = tempiDayEnd(today.date()), .workspaceId = backend.workspaceId()}));
    for (const TempiAttendanceRangeRow& day : days) {
        EXPECT_TRUE(day.arrivalTime || (day.scheduledStart && day.scheduledStart->instant() <= now()))
            << day.userUid.toStdString();
        // Before a shift begins, a missing arrival does not yet make anyone absent.
        EXPECT_FALSE(day.absent);
    }
    const auto summaries = wait(fetchDailySummaries(backend.api, {.start = today,
                                                                  .end = tempiDayEnd(today.date()),
                                                                  .timezone = kCompanyZone,
                                                                  .workspaceId = backend.workspaceId()}));
    for (const TempiDailySummary& summary : summaries)
        EXPECT_TRUE(summary.arrivalTime || summary.trackedSeconds > 0) << summary.userUid.toStdString();
}

TEST_F(DashboardApi, AStoredFigureThatCannotBeADurationFailsTheRead) {
    // Text, a negative number, one beyond the range of any integer type, and 26 hours, more than a
    // day holds. A bad projection leaves figures pending, but a bad stored figure in one row fails
    // the whole read.
    for (const JsonMember& breach : JsonObject{{"tracked_seconds", "3600"},
                                               {"overtime_total_seconds", -60},
                                               {"time_at_work_seconds", 1e300},
                                               {"offline_seconds", 26 * 3600}}) {
        SCOPED_TRACE(breach.key.toStdString());
        faults().tamper(kSummaries, [&](const Json& answer) {
            JsonArray rows = answer.items();
            rows.last() = JsonObject(rows.last().members()).set(breach.key, breach.value);
            return rows;
        });
        advance(4s);
        EXPECT_TRUE(failureOf(fetchDailySummaries(api, lastDays(1))).is<FormatError>());
    }
    // The tampering was used up by one answer and the failure is not kept, so the next read
    // succeeds.
    advance(4s);
    EXPECT_FALSE(wait(fetchDailySummaries(api, lastDays(1))).isEmpty());
}

} // namespace
} // namespace tempi
