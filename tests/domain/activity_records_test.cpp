/*
 * Checks how activity data travels from JSON into domain records, and what is then computed from
 * those records: stored forms, merged attendance, work totals, icon keys and the days a cache
 * change touches. Small JSON objects go through the lenient fromMap readers or a request's strict
 * parse, and the results are compared field by field. The expected values lean on shared samples:
 * kSampleToday is 2026-03-18, and the sample zone runs one hour ahead of UTC. Changing either
 * sample shifts the midnight and range cases below.
 */
#include "domain/activity/tempi_agent_platform.h"
#include "domain/activity/tempi_compact_period.h"
#include "domain/activity/tempi_expected_work.h"
#include "domain/activity/tempi_icon_catalog.h"
#include "domain/activity/tempi_productivity_cache_change.h"
#include "domain/activity/tempi_record_codecs.h"
#include "domain/activity/tempi_timeline_adjustment.h"
#include "support/core/test_world.h"
#include "support/domain/activity_samples.h"

namespace tempi {
namespace {

TEST(DailySummary, PrefersEffectiveFiguresAndKeepsThemInItsStoredForm) {
    // Figures are taken in order of preference: a null effective value is skipped, so the raw "2"
    // wins over the plain 1. Numeric strings are accepted, 4.9 is cut to 4 rather than rounded to
    // 5, and text that is no number counts as 0.
    const auto summary = TempiDailySummary::fromMap(Json::parse(R"({"user_uid":"u","day":"2026-03-17",
        "tracked_seconds":1,"raw_tracked_seconds":"2","effective_tracked_seconds":null,"productive_seconds":3,
        "effective_productive_seconds":4.9,"idle_seconds":"many","productivity_pct":87.5,"tolerance_seconds":132,
        "arrival_time":"2026-03-17T08:00:00.000123+01:00","left_time":"2026-03-17T17:00:00"})"));
    EXPECT_EQ(summary.trackedSeconds, 2);
    EXPECT_EQ(summary.productiveSeconds, 4);
    EXPECT_EQ(summary.idleSeconds, 0);
    EXPECT_EQ(summary.tolerance.appliedSeconds, 132);

    // The record stays mutable because the last check overwrites one member; it has to come after
    // the two decodes that need the intact form.
    JsonObject record = Json::parse(encodeTempiDailySummary(summary).toUtf8()).members();
    EXPECT_EQ(decodeTempiDailySummary(record), summary);
    // left_time carried no offset, so it must come back as a time without a zone. Turning it into
    // UTC while storing would move the displayed hour.
    EXPECT_FALSE(decodeTempiDailySummary(record).leftTime->isUtc());
    // The stored form is strict where fromMap is lenient: the string "2" was fine on input but is
    // refused here, so a damaged record is not read as a plausible figure.
    EXPECT_THROW(decodeTempiDailySummary(record.set("trackedSeconds", "2")), FormatError);
}

TEST(ActivityRecords, LenientReadersTakeAnything) {
    // Covers wrong types, numbers far outside any integer range, empty text and a date-shaped
    // string that names no real day.
    const JsonArray oddValues = {
        nullptr, true, 1e300, -1e300, "", "9999-99-99", JsonArray{1, "x"}, JsonObject{{"a", 1}}};
    for (const Json& value : oddValues) {
        JsonObject row;
        for (const char* key : {"day", "local_day", "timezone", "bucket_index", "bucket_end", "effective_intervals",
                                "tracked_seconds", "started_at", "ended_at", "duration_seconds", "affected_days"})
            row.set(key, value);
        // The list is evaluated left to right, so Json(row) copies the row before set gives it a
        // usable local_day. The third case passes the odd value itself in place of a row.
        for (const Json& json : {Json(row), Json(row.set("local_day", kSampleToday)), value}) {
            EXPECT_EQ(TempiFiveMinuteBucket::fromMap(json).details->classification, kTempiAbsentClassification);
            EXPECT_TRUE(TempiDailySummary::fromMap(json).day.isValid());
            EXPECT_GE(tempiActivityRowDuration(TempiActivityRow::fromMap(json)), 0);
            EXPECT_TRUE(TempiTimelineBatchSaveResult::fromMap(json).affectedLocalDays().isEmpty());
        }
    }
}

TEST(Attendance, TrustsTheRowOnTheShiftAndTheCheckinOnItself) {
    // A late_minutes of 0 is an answer, not a gap, so it must beat the check-in's 9. The shift
    // name is absent from the row and is filled from the check-in.
    const auto row = TempiAttendanceRangeRow::fromMap(JsonObject{
        {"late_minutes", 0}, {"photo_storage_path", "row"}, {"attendance_checkin_at", "2026-03-18T07:00:00Z"}});
    const auto checkin = TempiAttendanceCheckin::fromMap(JsonObject{{"late_minutes", 9},
                                                                    {"photo_storage_path", "own"},
                                                                    {"checkin_at", "2026-03-18T07:09:00Z"},
                                                                    {"shift_name", "Jour"}});
    const auto record = TempiAttendanceRecord::merge(row, checkin);
    EXPECT_EQ(record.lateMinutes, 0);
    EXPECT_EQ(record.shiftName, u"Jour"_s);
    EXPECT_EQ(record.photoStoragePath, u"own"_s);
    EXPECT_EQ(record.checkinAt, checkin.checkinAt);
    // With no check-in to merge, the time copied into the row is the one that remains.
    EXPECT_EQ(TempiAttendanceRecord::merge(row, std::nullopt).checkinAt, row.checkinAt);
}

TEST(ExpectedWork, TotalsOnlyWhatIsKnown) {
    // Builds one day of March 2026 for a single member, so two calls with the same number stand
    // for a duplicate row.
    const auto day = [](int dayOfMonth, Json seconds, const char* source = "rotation") {
        return TempiExpectedWorkDay::fromMap(JsonObject{{"user_uid", "u"},
                                                        {"local_day", QDate(2026, 3, dayOfMonth)},
                                                        {"expected_work_seconds", seconds},
                                                        {"expected_work_source", source}});
    };
    // The repeated day 1 counts once, "50" is read as a number and the day off adds a known 0: 100
    // + 50 + 0 = 150.
    EXPECT_EQ(tempiTotalExpectedWorkSeconds({day(1, 100), day(1, 100), day(2, "50"), day(3, 0, "rotation_day_off")}),
              150);
    // No total is different from a total of 0: an empty list, two figures that disagree about one
    // day, or a single unknown day each leave the sum unknown.
    EXPECT_FALSE(tempiTotalExpectedWorkSeconds({}));
    EXPECT_FALSE(tempiTotalExpectedWorkSeconds({day(1, 100), day(1, 99)}));
    EXPECT_FALSE(tempiTotalExpectedWorkSeconds({day(1, 100), day(2, nullptr)}));
    // Here the reader itself throws, before any total: null means unknown, while a negative,
    // fractional or textual figure is malformed.
    for (const Json& seconds : JsonArray{-1, 1.5, "soon"}) EXPECT_THROW(day(1, seconds), FormatError) << seconds;
}

TEST(CompactPeriod, ARequestsMembersAreSortedAndDistinctWhateverTheirOrder) {
    // The second case is already sorted yet holds a duplicate, so a shortcut that tests order
    // alone would let it through.
    const std::pair<QStringList, QStringList> cases[] = {{{u"b"_s, u"a"_s, u"b"_s}, {u"a"_s, u"b"_s}},
                                                         {{u"a"_s, u"a"_s, u"b"_s}, {u"a"_s, u"b"_s}},
                                                         {{u"a"_s, u"b"_s, u"c"_s}, {u"a"_s, u"b"_s, u"c"_s}},
                                                         {{}, {}}};
    for (const auto& [given, kept] : cases)
        EXPECT_EQ(
            TempiCompactPeriodRequest(u"w"_s, given, kSampleYesterday, kSampleToday, kSampleZone, u"all"_s).userUids,
            kept)
            << given.join(u',').toStdString();
}

TEST(CompactPeriod, ChecksTheAnswerAgainstTheRequest) {
    // Members are given as b, a, b, while the answer's scope lists a, b; they agree because the
    // request has already put its own list in order.
    const TempiCompactPeriodRequest request(u"w"_s, {u"b"_s, u"a"_s, u"b"_s}, kSampleYesterday, kSampleToday,
                                            kSampleZone, u"all"_s);
    // The same object serves as the totals and as the single day, which is why it carries a
    // local_day.
    JsonObject totals{
        {"local_day", kSampleToday}, {"mouse_clicks_total", 1}, {"mouse_moves_total", 2}, {"keyboard_events_total", 3}};
    for (const char* kind :
         {"tracked", "active", "productive", "neutral", "unproductive", "idle", "private", "disconnected"})
        totals.set(QString::fromLatin1(kind) + u"_seconds", 60);
    const JsonObject answer = Json::parse(R"({"schema_version":"tempi.bucket-summary-range.v1","authorized":true,
        "scope":{"workspace_id":"w","user_uids":["a","b"],"range_start":"2026-03-17","range_end":"2026-03-18",
        "timezone":"Africa/Douala","platform":"all"},"ready_days":2,"more_compaction":false,"slots":[[5,1,2,3,4,5,6,300]]})")
                                  .members();
    // Works on a copy of the answer and sets the chosen key last, so a case can replace the totals
    // or the days just filled in.
    const auto parseWith = [&](const char* key, const Json& value) {
        return request.parse(JsonObject(answer).set("totals", totals).set("days", JsonArray{totals}).set(key, value));
    };

    const auto summary = parseWith("as_of", kTestStart).summary;
    EXPECT_EQ(summary->days.value(kSampleToday).keyboardEventsTotal, 3);
    EXPECT_EQ(summary->slots.first().capacitySeconds, 300);
    // Null totals give a valid answer without a summary, not an error. A refusal has its own
    // exception, whereas a null authorized flag is a format fault.
    EXPECT_FALSE(parseWith("totals", nullptr).summary);
    EXPECT_THROW(parseWith("authorized", false), TempiCompactPeriodDenied);
    // One fault at a time: a missing flag, a scope lacking member b, a negative duration, a
    // repeated day, a day after the range, a repeated slot, a slot past the last, and a time
    // without an offset. A day has 24 × 12 = 288 five-minute slots, so indexes stop at 287.
    const QList<std::pair<const char*, Json>> faults = {
        {"authorized", nullptr},
        {"scope", JsonObject(answer["scope"].members()).set("user_uids", JsonArray{"a"})},
        {"totals", JsonObject(totals).set("idle_seconds", -1)},
        {"days", JsonArray{totals, totals}},
        {"days", JsonArray{JsonObject(totals).set("local_day", "2026-03-19")}},
        {"slots", Json::parse("[[5,0,0,0,0,0,0,0],[5,0,0,0,0,0,0,0]]")},
        {"slots", Json::parse("[[288,0,0,0,0,0,0,0]]")},
        {"as_of", "2026-03-18T10:00:00"},
    };
    for (const auto& [key, value] : faults) EXPECT_THROW(parseWith(key, value), FormatError) << key << value;

    TempiCompactPeriodRequest longest = request;
    // Both ends count, so adding 61 days makes a period of 62 days, the longest one supported.
    longest.end = request.start.addDays(61);
    EXPECT_TRUE(longest.supported());
    longest.end = request.start.addDays(62);
    EXPECT_FALSE(longest.supported());
}

TEST(IconCatalog, FindsTheFirstEntryOfAKey) {
    // Case, guillemets, repeated spaces and the exclamation mark vanish, but the dot in 2.0 stays.
    // When nothing usable is left, as with "é-", there is no key at all.
    EXPECT_EQ(TempiIconCatalogEntry::catalogKey(u"app"_s, u" «Bloc  Notes» 2.0! "_s), u"app-bloc-notes-2.0"_s);
    EXPECT_FALSE(TempiIconCatalogEntry::catalogKey(u"app"_s, u"é-"_s));
    const auto index = TempiIconCatalogEntry::indexByKeys(
        {{.key = u"first"_s, .processName = u"Notes.exe"_s}, {.key = u"second"_s, .displayName = u"notes.exe"_s}});
    // Two entries give three keys because both lead to app-notes.exe, one by process name and the
    // other by display name; the earlier entry keeps it.
    EXPECT_EQ(index.size(), 3);
    EXPECT_EQ(index.value(u"app-notes.exe"_s).key, u"first"_s);
}

TEST(ProductivityRules, MatchVersionsAndShareOutTolerance) {
    // The match has a direction: an r22a projection is accepted under the r32a policy, but not the
    // reverse. Case and outer spaces do not matter.
    EXPECT_TRUE(tempiProductivityProjectionMatchesPolicy(u" R22A.v1"_s, u"r32a.fraudnet.v1"_s));
    EXPECT_FALSE(tempiProductivityProjectionMatchesPolicy(u"r32a.v1"_s, u"r22a.v1"_s));
    EXPECT_FALSE(tempiIsR32aProductivityAlgorithmVersion(u"r32a. "));
    // The 20 fits this sum: 40 − 10 = 30 inactive seconds plus 50 neutral ones use up 80 of the
    // 100 tolerated. Below, 90 + 50 exceeds 100, and the result stops at 0 instead of going
    // negative.
    EXPECT_EQ(
        tempiToleratedAbsentSeconds({.effectiveInactive = 10, .rawInactive = 40, .rawNeutral = 50, .tolerated = 100}),
        20);
    EXPECT_EQ(tempiToleratedAbsentSeconds({.rawInactive = 90, .rawNeutral = 50, .tolerated = 100}), 0);
    EXPECT_EQ(tempiAgentPlatformFromValue(u" WIN32"_s), TempiAgentPlatformFilter::windows);
    EXPECT_EQ(tempiAgentPlatformFromValue(u"win-32"_s), TempiAgentPlatformFilter::other);
}

TEST(ProductivityCacheChange, ConcernsTheDaysOfTheShift) {
    const auto shiftUntil = [](const char* end) {
        return TempiProductivityCacheChange::fromCase(
            u"w"_s, JsonObject{{"user_uid", "u"}, {"expected_start", "2026-03-17T20:00:00Z"}, {"expected_end", end}});
    };
    const auto matches = [](const TempiProductivityCacheChange& change, const QString& scope) {
        return change.matches({u"w"_s, scope, kSampleToday, kSampleToday, kSampleZone});
    };
    // 23:00 UTC is midnight in the sample zone. A shift ending exactly then belongs to the 17th
    // alone; one second more reaches the 18th.
    EXPECT_FALSE(matches(shiftUntil("2026-03-17T23:00:00Z"), u"team"_s));
    EXPECT_TRUE(matches(shiftUntil("2026-03-17T23:00:01Z"), u"member:u"_s));
    EXPECT_FALSE(matches(shiftUntil("2026-03-17T23:00:01Z"), u"member:v"_s));
    // A shift lasting more than two days yields no days, and an end that cannot be read still
    // matches the team's view.
    EXPECT_TRUE(shiftUntil("2026-03-20T10:00:00Z").daysFor(kSampleZone).isEmpty());
    EXPECT_TRUE(matches(shiftUntil("unknown"), u"team"_s));
}

} // namespace

} // namespace tempi
