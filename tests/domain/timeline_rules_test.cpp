#include "domain/timeline/tempi_adjustment_draft.h"
#include "domain/timeline/tempi_period_slots.h"
#include "support/core/test_world.h"
#include "support/domain/activity_samples.h"

namespace tempi {
namespace {

using Kind = TempiSelectableIntervalKind;
using Range = TempiTimelineAdjustmentTimeRange;
using testing::ElementsAre;

WallClock at(int hour, int minute = 0) {
    return {2026, 3, 17, hour, minute};
}

TempiActivityRow manual(int from, int to, const QString& productivity = u"productive"_s,
                        const OptionalText& platform = {}) {
    return {.segmentId = u"m%1"_s.arg(from),
            .devicePlatform = platform,
            .eventType = u"Manual_adjustment"_s,
            .startedAt = at(from).asUtc(1h),
            .endedAt = at(to).asUtc(1h),
            .productivity = productivity};
}

QStringList described(const QList<TempiSelectableTimelineInterval>& intervals) {
    QStringList lines;
    for (const auto& interval : intervals)
        lines.append(formatDate(interval.start, u"HH:mm ") + tempiIntervalKindLabel(interval.kind).section(u' ', 1, 1));
    return lines;
}

TEST(AdjustmentTime, ReadsClocksAsPeopleTypeThem) {
    const std::pair<QString, OptionalText> cases[] = {
        {u"8h"_s, u"08:00"_s},   {u" 8 H 30 "_s, u"08:30"_s},
        {u"08:5"_s, u"08:05"_s}, {u"24h"_s, u"24:00"_s},
        {u"8:"_s, {}},           {u"830"_s, {}},
        {u"8.30"_s, {}},         {u"12:60"_s, {}},
        {u"24:30"_s, {}},
    };
    for (const auto& [typed, expected] : cases) EXPECT_EQ(tempiNormalizeTimelineClock(typed, true), expected);
    EXPECT_FALSE(tempiNormalizeTimelineClock(u"24h"_s, false));
    EXPECT_TRUE(
        std::holds_alternative<QString>(tempiParseTimelineAdjustmentTimeRange(kSampleYesterday, u"8"_s, u"8h"_s)));
}

TEST(AdjustmentDraft, AnOvernightRangeTouchesTheNextDayButOneEndingAtMidnightDoesNot) {
    const auto daysTouched = [](const QString& end) {
        const auto range = std::get<Range>(tempiParseTimelineAdjustmentTimeRange(kSampleYesterday, u"22"_s, end));
        return TempiTimelineAdjustmentDraft{.range = range, .targetDays = {kSampleToday, kSampleYesterday}}
            .affectedCalendarDays();
    };
    EXPECT_THAT(daysTouched(u"2h"_s), ElementsAre(kSampleYesterday, kSampleToday, kSampleToday.addDays(1)));
    EXPECT_THAT(daysTouched(u"24h"_s), ElementsAre(kSampleYesterday, kSampleToday));
}

TEST(ManualRows, LeaveOneFreeStretchOrNone) {
    const Range wanted{at(9), at(12)};
    const std::pair<TempiActivityRow, std::optional<Range>> cases[] = {
        {manual(8, 10), Range{at(10), at(12)}},
        {manual(11, 13), Range{at(9), at(11)}},
        {manual(10, 11), {}},
        {manual(8, 13), {}},
        {manual(8, 10, u"neutral"_s), {}},
        {manual(12, 13), wanted},
        {manual(8, 10, u"productive"_s, u"Android"_s), wanted},
    };
    for (const auto& [row, expected] : cases) {
        const TempiTimelineRows known{{row}, TempiAgentPlatformFilter::windows, kSampleZone};
        EXPECT_EQ(tempiUncoveredManualAdjustmentRange(u"productive"_s, wanted, known), expected);
        EXPECT_EQ(tempiManualAdjustmentRangesOverlap({wanted}, known), expected != wanted);
    }
}

TEST(TimelineIntervals, CoverTheDayAndKeepTheEdgesOfAManualAddition) {
    const TempiTimelineDay day{{at(0), at(24)}, kSampleZone};
    const auto bucket = [](int index, const JsonObject& changes = {}) {
        return sampleBucket("u", kSampleYesterday, index, 200, changes);
    };
    const QList buckets{bucket(108), bucket(107), bucket(106), bucket(120, {{"private_seconds", 10}})};
    const auto intervals = tempiBuildSelectableIntervals(day, buckets, {manual(9, 10)});
    EXPECT_EQ(described(intervals).join(u','),
              u"00:00 vide,08:50 productif,09:00 productif,09:05 vide,10:00 privé,10:05 vide"_s);
    EXPECT_EQ(intervals[1].countedSeconds, 400);
    EXPECT_EQ(described(tempiBuildSelectableIntervals(day, {}, {manual(9, 10, u"Improductif"_s)})).join(u','),
              u"00:00 vide,09:00 improductif,10:00 vide"_s);
}

TEST(TimelineIntervals, TheHourThatTheClocksSkipStaysEmpty) {
    const QDate spring(2026, 3, 29);
    const auto bucket = [&](int index) {
        return sampleBucket("u", spring, index, 300, {{"timezone", "Europe/Paris"}});
    };
    const TempiTimelineDay day{{WallClock(spring), WallClock(spring, 24h)}, u"Europe/Paris"_s};
    EXPECT_EQ(described(tempiBuildSelectableIntervals(day, {bucket(23), bucket(36)}, {})).join(u','),
              u"00:00 vide,01:55 productif,02:00 vide,03:00 productif,03:05 vide"_s);
}

TEST(TimelineIntervals, ARowAcrossTheHourThatTheClocksRepeatKeepsItsLengthAndItsInstants) {
    // In Paris the clocks went back from 03:00 to 02:00 at 01:00 UTC on 25 October 2026.
    const QString paris = u"Europe/Paris"_s;
    const QDate autumn(2026, 10, 25);
    const auto utc = [&](int hour, int minute) {
        return WallClock(autumn, std::chrono::hours(hour) + std::chrono::minutes(minute)).asUtc();
    };
    const auto row = [&](Instant start, Instant end) {
        return TempiActivityRow{.segmentId = u"m"_s,
                                .eventType = u"manual_adjustment"_s,
                                .startedAt = start,
                                .endedAt = end,
                                .productivity = u"productive"_s};
    };
    const TempiTimelineDay day{{WallClock(autumn), WallClock(autumn, 24h)}, paris};
    const auto wall = [&](int hour, int minute) {
        return WallClock(autumn, std::chrono::hours(hour) + std::chrono::minutes(minute));
    };

    // From 02:40 before the change to 02:20 after it: forty minutes, which must not run backwards.
    const TempiActivityRow across = row(utc(0, 40), utc(1, 20));
    EXPECT_EQ(tempiRowRange(across, paris), (Range{wall(2, 40), wall(3, 20)}));
    const auto intervals = tempiBuildSelectableIntervals(day, {}, {across});
    EXPECT_EQ(described(intervals).join(u','), u"00:00 vide,02:40 productif,03:20 vide"_s);
    EXPECT_TRUE(std::ranges::all_of(intervals, [](const auto& interval) { return interval.end > interval.start; }));

    // An edit that keeps the times of a row sends the row's own instants, whichever pass of the hour it lies in.
    for (const TempiActivityRow& edited : {across, row(utc(0, 10), utc(0, 30)), row(utc(1, 10), utc(1, 30))}) {
        const auto draft = tempiDraftFromRow(TempiTimelineAdjustmentAction::edit, edited, paris);
        EXPECT_EQ(draft.sentStart().instant(), edited.startedAt->instant());
        EXPECT_EQ(draft.sentEnd().instant(), edited.endedAt->instant());
    }
    auto moved = tempiDraftFromRow(TempiTimelineAdjustmentAction::edit, row(utc(0, 10), utc(0, 30)), paris);
    moved.range.end = wall(2, 45);
    EXPECT_EQ(moved.sentStart().instant(), utc(0, 10));
    EXPECT_EQ(moved.sentEnd(), DateTime(wall(2, 45)));
}

TEST(TimelineSelection, SnapsADragToFiveMinutesInsideItsInterval) {
    const auto dragged = [](double from, double to) {
        return tempiTimelineSelectionRange({at(0), at(24)}, {at(10), at(11)}, {.dragRatios = {{from, to}}});
    };
    EXPECT_EQ(dragged(0.47, 0.12), (Range{at(10, 5), at(10, 30)}));
    EXPECT_EQ(dragged(0.5, 0.51), (Range{at(10, 30), at(10, 35)}));
}

TEST(PeriodSlots, SumTheSameFiveMinutesOfEveryDay) {
    const auto slots =
        tempiBuildPeriodHourSlots({sampleBucket("u", kSampleYesterday, 100, 150),
                                   sampleBucket("u", kSampleToday, 100, 0, {{"neutral_seconds", 150}}),
                                   sampleBucket("u", kSampleToday, 101, 0, {{"unproductive_seconds", 5}})});
    EXPECT_EQ(slots[100].productivityRatio(), 0.25);
    EXPECT_EQ(slots[100].dominant(), Kind::productive);
    EXPECT_EQ(slots[101].dominant(), Kind::disconnected);
    EXPECT_EQ(slots[102].dominant(), Kind::empty);
}

} // namespace
} // namespace tempi
