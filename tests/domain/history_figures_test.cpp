/*
 * Checks how the figures of a day are put together from daily summaries, five-minute buckets,
 * activity rows and observed shifts, and which source wins when several cover the same day. The
 * later tests do the same for month summaries: summing them from buckets, writing them to a map
 * and back, and laying an observed shift over them. The incremental builder and the direct merge
 * are each held against a slower reference path that must give an equal result. The small helpers
 * fix the sample day and zone, so expected values can be worked out by hand.
 */
#include "domain/activity/tempi_daily_history_bucket.h"
#include "domain/activity/tempi_month_history_summary_codec.h"
#include "support/core/test_world.h"
#include "support/domain/activity_samples.h"

namespace tempi {
namespace {

using Buckets = QList<TempiFiveMinuteBucket>;

// The date has to stay the same as kSampleToday, because the times of buckets on that day are
// compared with it.
WallClock todayAt(int hour, int minute = 0) {
    return {2026, 3, 18, hour, minute};
}

/// Each is productive for one second.
Buckets firstBuckets(int count) {
    Buckets buckets;
    // Indexes count five-minute steps from midnight, so 288 of them (24 × 12) cover a whole day.
    for (int index = 0; index < count; ++index) buckets.append(sampleBucket("a", kSampleToday, index, 1));
    return buckets;
}

// Sets the sample zone and returns the newest day only. At least one source must yield a day,
// because first() needs a list that isn't empty.
TempiDailyHistoryBucket dayOf(TempiDailyHistorySources sources) {
    sources.timezone = kSampleZone;
    return tempiBuildDailyHistoryBuckets(sources).first();
}

TEST(DayFigures, TrustBucketsWhenWholeOrAlone) {
    const TempiDailySummary summary{.userUid = u"a"_s, .day = kSampleToday, .productiveSeconds = 5000};
    const TempiDailySummary blank{.userUid = u"a"_s, .day = kSampleToday};
    // With 287 buckets the day is one short of whole, so the 5000 seconds of the summary stand.
    EXPECT_EQ(dayOf({.summaries = {summary}, .fiveMinuteBuckets = firstBuckets(287)}).effectiveProductiveSeconds(),
              5000);
    // All 288 buckets are present and worth one second each, so their sum replaces the summary
    // even though it is far smaller.
    EXPECT_EQ(dayOf({.summaries = {summary}, .fiveMinuteBuckets = firstBuckets(288)}).effectiveProductiveSeconds(),
              288);
    // A summary without figures does not outrank the buckets, however few they are.
    EXPECT_EQ(dayOf({.summaries = {blank}, .fiveMinuteBuckets = firstBuckets(3)}).effectiveProductiveSeconds(), 3);
    const auto empty = dayOf({.summaries = {blank}});
    // A summary that carries nothing but its member and day is no evidence that anything was
    // observed.
    EXPECT_FALSE(tempiHistoryBucketHasObservedFacts(&empty));
}

TEST(DayFigures, CountRowsOnlyOfMembersWithoutASummary) {
    // Member a has a summary, so the row of 7 seconds at 06:00 adds neither time nor an earlier
    // arrival. Member b has none: 90.5 seconds between start and end count as 90, and the idle
    // private row adds its 5 seconds. Tracked time is thus 1000 + 90 + 5 = 1095.
    const auto day = dayOf({
        .summaries = {{.userUid = u"a"_s, .day = kSampleToday, .arrivalTime = todayAt(9), .trackedSeconds = 1000}},
        .activityRows =
            {{.userUid = u"a"_s, .startedAt = todayAt(6), .durationSeconds = 7},
             {.userUid = u"b"_s,
              .startedAt = todayAt(8),
              .endedAt = todayAt(8) + 90500ms,
              .productivity = u" Productive"_s},
             {.userUid = u"b"_s, .startedAt = todayAt(10), .isIdle = true, .isPrivate = true, .durationSeconds = 5}},
    });
    // The idle row at 10:00 does not move the departure, which stays at the end of b's active row.
    // The arrival is the earlier of a's 09:00 and b's 08:00.
    EXPECT_EQ(day.effective(), (TempiDayTotals{.trackedSeconds = 1095,
                                               .activeSeconds = 90,
                                               .productiveSeconds = 90,
                                               .privateSeconds = 5,
                                               .arrival = todayAt(8),
                                               .departure = todayAt(8) + 90500ms}));
}

TEST(DayFigures, StayPendingUntilCurrentBucketsOrCertifiedTotals) {
    // The version marks the summary as not yet calculated, so its 9 productive seconds must not be
    // shown as a result.
    const TempiDailySummary pending{.userUid = u"a"_s,
                                    .day = kSampleToday,
                                    .productiveSeconds = 9,
                                    .algorithmVersion = kTempiPendingAlgorithmVersion};
    // A whole day of buckets is enough to do without the pending summary.
    EXPECT_FALSE(dayOf({.summaries = {pending}, .fiveMinuteBuckets = firstBuckets(288)}).calculationPending());
    auto day = dayOf({.summaries = {pending}, .fiveMinuteBuckets = firstBuckets(287)});
    EXPECT_TRUE(day.calculationPending());
    // While pending, the day reports 0, neither the 9 seconds of the summary nor the 287 of the
    // buckets.
    EXPECT_EQ(day.effectiveProductiveSeconds(), 0);
    // Certified totals give the day its figures: 60 of 80 seconds is 75 percent. They carry no
    // departure, so none is reported.
    day.useCertifiedActivity({.trackedSeconds = 80, .productiveSeconds = 60, .arrivalAt = kTestStart}, kSampleZone);
    EXPECT_EQ(day.productivityPercent(), 75);
    EXPECT_EQ(day.arrivalTime(), todayAt(15, 20));
    EXPECT_FALSE(day.departureTime());
}

TEST(DayFigures, TakeTheirTimesFromTheShiftElseFromActiveBuckets) {
    // The buckets are out of order on purpose of the check: index 96 starts at 08:00 and index 120
    // at 10:00, ending at 10:05. Index 12, at 01:00, holds idle time only and must not become the
    // arrival.
    const Buckets buckets = {sampleBucket("a", kSampleToday, 120, 9), sampleBucket("a", kSampleToday, 96, 9),
                             sampleBucket("a", kSampleToday, 12, 0, {{"idle_seconds", 300}})};
    auto day = dayOf({.fiveMinuteBuckets = buckets});
    EXPECT_EQ(day.arrivalTime(), todayAt(8));
    EXPECT_EQ(day.departureTime(), todayAt(10, 5));
    // The shift replaces both times at once. Keeping the departure from the buckets would pair an
    // arrival at 21:00 with a departure at 10:05.
    day.addShiftObservation({.arrivalTime = todayAt(21), .scheduledStart = todayAt(21)}, kSampleZone);
    EXPECT_EQ(day.arrivalTime(), todayAt(21));
    EXPECT_FALSE(day.departureTime());
}

TEST(DayFigures, GroupByLocalDayNewestFirst) {
    // With no local day given, the day comes from the start of the bucket: 23:58 UTC on the 17th
    // is already the 18th in the sample zone.
    const auto late = sampleBucket("a", {}, 0, 1, {{"local_day", nullptr}, {"bucket_start", "2026-03-17T23:58:00Z"}});
    const auto days = tempiBuildDailyHistoryBuckets(
        {.summaries = {{.day = kSampleYesterday}}, .timezone = kSampleZone, .fiveMinuteBuckets = {late}});
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days[0].day(), kSampleToday);
}

TEST(DailyHistoryBuilder, GivesWhatAWholeBuildGivesThroughChangesOfADayTheScopeTheRangeAndTheZone) {
    // Arrival times differ by a minute from day to day, so a figure filed under the wrong day
    // shows up in the comparison.
    const auto summary = [](const char* member, int daysAgo, qint64 seconds) {
        const QDate day = kSampleToday.addDays(-daysAgo);
        return TempiDailySummary{.userUid = QString::fromLatin1(member),
                                 .day = day,
                                 .arrivalTime = WallClock(day, 8h + daysAgo * 1min),
                                 .trackedSeconds = seconds,
                                 .productiveSeconds = seconds / 2};
    };
    // Two members over five days give ten summaries in the order a, b for each day, newest first,
    // which the index used in the changes below relies on.
    TempiDailyHistorySources sources{.timezone = kSampleZone};
    for (int daysAgo = 0; daysAgo < 5; ++daysAgo) {
        for (const char* member : {"a", "b"}) sources.summaries.append(summary(member, daysAgo, 1000 + daysAgo));
        sources.fiveMinuteBuckets.append(sampleBucket("a", kSampleToday.addDays(-daysAgo), 100 + daysAgo, 60));
    }
    sources.shiftObservations = {{.userUid = u"a"_s,
                                  .day = kSampleYesterday,
                                  .arrivalTime = WallClock(kSampleYesterday, 21h),
                                  .scheduledStart = WallClock(kSampleYesterday, 21h)}};

    // The changes add up: each works on the sources as the previous one left them, so their order
    // matters. The first changes nothing, which checks a repeated build from equal input. In the
    // second, index 4 is member a two days ago.
    const std::pair<const char*, std::function<void(TempiDailyHistorySources&)>> changes[] = {
        {"as it was", [](auto&) {}},
        {"one day's summary", [](auto& s) { s.summaries[4].productiveSeconds += 100; }},
        {"one day's bucket", [](auto& s) { s.fiveMinuteBuckets.append(sampleBucket("a", kSampleYesterday, 200, 9)); }},
        {"one day's shift",
         [](auto& s) { s.shiftObservations.first().arrivalTime = s.shiftObservations.first().scheduledStart; }},
        {"the scope",
         [&](auto& s) {
             // Member b gives way to c on the same five days, so the days stay while their content
             // changes.
             s.summaries.removeIf([](const TempiDailySummary& each) { return each.userUid == u"b"; });
             for (int daysAgo = 0; daysAgo < 5; ++daysAgo) s.summaries.append(summary("c", daysAgo, 7));
         }},
        {"the range",
         [&](auto& s) {
             // Summaries older than two days go and one for tomorrow comes in, since -1 day ago is
             // the day after. The buckets of the older days remain, so those days keep a source.
             s.summaries.removeIf([](const TempiDailySummary& each) { return each.day < kSampleToday.addDays(-2); });
             s.summaries.append(summary("a", -1, 3));
         }},
        {"the zone", [](auto& s) { s.timezone = u"Asia/Tokyo"_s; }},
        {"nothing left", [](auto& s) { s = {.timezone = s.timezone}; }},
    };
    // One builder lives through all the steps, so anything it keeps from an earlier build must not
    // show in a later one.
    TempiDailyHistoryBuilder builder;
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change(sources);
        // The free function starts from nothing on each call and serves as the reference.
        EXPECT_EQ(builder.build(sources), tempiBuildDailyHistoryBuckets(sources));
    }
}

TEST(MonthHistorySummaries, AreSummedFromBucketsAndReadBackWhole) {
    // Summaries come in the order in which members first appear, so b leads although a sorts
    // before it. The buckets of b are given latest first to show that their order does not matter.
    const auto summaries = TempiMonthHistorySummaryCodec::fromBuckets({
        sampleBucket("b", kSampleToday, 97, 100, {{"raw_tracked_seconds", 70}, {"private_seconds", 4}}),
        sampleBucket("a", kSampleToday, 0),
        sampleBucket("b", kSampleToday, 96, 50),
    });
    ASSERT_EQ(summaries.size(), 2);
    EXPECT_EQ(summaries[0].timeAtWorkSeconds, 150);
    // 70 comes from the first bucket of b, whose raw time is set apart, and 50 from the other.
    EXPECT_EQ(summaries[0].rawTrackedSeconds, 120);
    // Index 96 starts at 08:00 and index 97 ends at 08:10.
    EXPECT_EQ(*summaries[0].leftTime - *summaries[0].arrivalTime, 10min);
    // Member a has a bucket without any seconds, which is no arrival.
    EXPECT_FALSE(summaries[1].arrivalTime);
    const JsonObject map = TempiMonthHistorySummaryCodec::toMap(summaries[0]);
    // A field added to or dropped from the stored form changes this count and has to be a
    // deliberate change here.
    EXPECT_EQ(toSet(map.keys()).size(), 47);
    EXPECT_EQ(TempiDailySummary::fromMap(map), summaries[0]);

    // Copies share their context, in a row and after another member's bucket.
    const TempiFiveMinuteBucket early = sampleBucket("b", kSampleToday, 96, 50);
    const TempiFiveMinuteBucket other = sampleBucket("a", kSampleToday, 0, 20);
    const auto copies = TempiMonthHistorySummaryCodec::fromBuckets({early, early, other, early});
    ASSERT_EQ(copies.size(), 2);
    // Repeated buckets are added each time, 3 × 50 = 150, and the one of member a in between must
    // not end up in the total of b.
    EXPECT_EQ(copies[0].timeAtWorkSeconds, 150);
    EXPECT_EQ(copies[1].timeAtWorkSeconds, 20);
}

TEST(MonthHistorySummaries, MergeFreshFiguresWithObservedShifts) {
    const auto summary = [](const QString& member, QDate day, qint64 seconds) {
        return TempiDailySummary{.userUid = member, .day = day, .trackedSeconds = seconds};
    };
    // The single second only marks where the row came from: it must lose to the fresh figure,
    // while the late minutes must survive.
    TempiDailySummary observed = summary(u"b"_s, kSampleToday, 1);
    observed.lateMinutes = 12;
    const auto merged = tempiMergeStableHistorySummaries({
        .observations = {observed, summary(u"a"_s, kSampleToday, 9), summary(u"a"_s, kSampleYesterday, 3),
                         summary(u"a"_s, kSampleToday, 2)},
        .fresh = {summary(u"b"_s, kSampleToday, 4)},
        .stable = {summary(u"b"_s, kSampleToday, 5), summary(kTempiTeamUserUid, kSampleYesterday, 6)},
    });
    const auto tracked = [](qint64 seconds) { return testing::Field(&TempiDailySummary::trackedSeconds, seconds); };
    // Days run oldest first. Yesterday keeps only the team row with 6, not the 3 observed for a.
    // Today the later of a's two observations wins, 2 over 9, and for b the fresh 4 wins over the
    // stable 5.
    EXPECT_THAT(merged, testing::ElementsAre(tracked(6), tracked(2), tracked(4)));
    EXPECT_EQ(merged.last().lateMinutes, 12);
}

TEST(MonthHistorySummaries, TakeTheObservedShiftFieldByFieldAndKeepTheirOwnFigures) {
    // What the stored form keeps of a summary, with the observed shift over it.
    const auto throughStoredForm = [](const TempiDailySummary& summary, const TempiDailySummary& observation) {
        // All nine shift fields are laid over the map, empty ones included, so an absence without
        // times also clears the arrival that the summary had.
        return TempiDailySummary::fromMap(TempiMonthHistorySummaryCodec::toMap(summary).setAll({
            {"arrival_time", observation.arrivalTime},
            {"left_time", observation.leftTime},
            {"late_minutes", observation.lateMinutes},
            {"left_early_minutes", observation.leftEarlyMinutes},
            {"absent", observation.absent},
            {"shift_name", observation.shiftName},
            {"call_slot_label", observation.callSlotLabel},
            {"scheduled_required_seconds", observation.scheduledRequiredSeconds},
            {"scheduled_start", observation.scheduledStart},
        }));
    };
    const DateTime nine(todayAt(9)), ten(todayAt(10, 5)), six(todayAt(18));

    TempiDailySummary derived = TempiMonthHistorySummaryCodec::fromBuckets(
        {sampleBucket("b", kSampleToday, 97, 100, {{"raw_tracked_seconds", 70}, {"private_seconds", 4}}),
         sampleBucket("b", kSampleToday, 98, 50)})[0];
    // The screenshot count and the configured tolerance are not in the stored form, so they need
    // values other than the default for a loss to be noticed. The applied tolerance is stored.
    derived.screenshotCount = 7;
    derived.tolerance.configuredSeconds = 300;
    derived.tolerance.appliedSeconds = 120;
    // These figures do not follow from one another, for instance 4 000 seconds at work against 3
    // 600 tracked, so recalculating one instead of keeping it would show.
    const TempiDailySummary reported{.userUid = u"c"_s,
                                     .day = kSampleToday,
                                     .arrivalTime = nine,
                                     .trackedSeconds = 3'600,
                                     .productiveSeconds = 1'800,
                                     .privateSeconds = 60,
                                     .offlineSeconds = 30,
                                     .timeAtWorkSeconds = 4'000,
                                     .effectivenessPct = 12.5,
                                     .rawActiveSeconds = 2'000,
                                     .screenshotCount = 3,
                                     .scheduledStart = nine,
                                     .scheduledRequiredSeconds = 7'200,
                                     .attendanceCheckinCount = 1,
                                     .attendanceCheckinAt = nine,
                                     .overtimeTotalSeconds = 90};
    // Arriving at 10:05 for a start at 09:00 makes the 65 late minutes. The required 28 800
    // seconds differ from the 7 200 reported, so it is visible which side won.
    const TempiDailySummary shift{.userUid = u"c"_s,
                                  .day = kSampleToday,
                                  .arrivalTime = ten,
                                  .leftTime = six,
                                  .lateMinutes = 65,
                                  .leftEarlyMinutes = 4,
                                  .shiftName = u"Matin"_s,
                                  .callSlotLabel = u"Créneau A"_s,
                                  .scheduledStart = nine,
                                  .scheduledRequiredSeconds = 28'800};
    const TempiDailySummary absence{.userUid = u"c"_s, .day = kSampleToday, .absent = true};

    // Both kinds of summary meet both kinds of observation, so filled and empty shift fields are
    // tried over each.
    for (const auto& [summary, observation] :
         {std::pair{derived, shift}, {derived, absence}, {reported, shift}, {reported, absence}}) {
        const TempiDailySummary merged = TempiMonthHistorySummaryCodec::withPlanningObservation(summary, observation);
        // The stored form has neither the screenshots nor the configured tolerance: the merge keeps the summary's.
        EXPECT_EQ(merged.screenshotCount, summary.screenshotCount);
        EXPECT_EQ(merged.tolerance.configuredSeconds, summary.tolerance.configuredSeconds);
        // The round trip through the map is the reference. The two values it can't hold are copied
        // back, so that the comparison covers every remaining field.
        TempiDailySummary stored = throughStoredForm(summary, observation);
        stored.screenshotCount = summary.screenshotCount;
        stored.tolerance.configuredSeconds = summary.tolerance.configuredSeconds;
        EXPECT_EQ(merged, stored);
    }
}

} // namespace

} // namespace tempi
