/*
 * Covers the five-minute bucket from JSON row to team view: reading rows, sharing repeated parts,
 * merging the members of a slot, validating a range and choosing the members and days to request.
 * The sampleBucket helper takes a member, a day, a slot index and productive seconds, then extra
 * JSON members that override its defaults. Merging relies on each member's identity being kept
 * inside a team bucket, so that a later merge can add to it or notice a repeat. Object addresses
 * are compared where sharing storage matters, and values elsewhere.
 */
#include "domain/activity/tempi_bucket_merge.h"
#include "domain/activity/tempi_record_codecs.h"
#include "domain/activity/tempi_timeline_request_scope.h"
#include "support/core/test_world.h"
#include "support/domain/activity_samples.h"

namespace tempi {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

TEST(FiveMinuteBucket, ReadsARowAndSurvivesItsStoredForm) {
    // The effective figure, given as the string "150", takes precedence over the helper's 100.
    // Half of a 300-second slot gives the ratio 0.5.
    const auto bucket = sampleBucket("u", kSampleToday, 96, 100,
                                     Json::parse(R"({"effective_productive_seconds":"150","raw_productive_seconds":90,
        "classification":" Productive ","top_app_name":"Tableur","top_domain":" ","settings_revision":4,
        "effective_intervals":[{"start":"2026-03-18T08:00:00","end":"2026-03-18T07:02:30.9Z","classification":"productive"},
                               {"start":"never"}]})")
                                         .members());
    // Slot 96 starts 96 × 5 = 480 minutes after local midnight, at 08:00, which is 07:00 UTC in
    // the sample zone.
    EXPECT_EQ(toIso(bucket.start), u"2026-03-18T07:00:00.000Z"_s);
    EXPECT_EQ(bucket.end - bucket.start, 5min);
    EXPECT_EQ(bucket.productivityRatio(), 0.5);
    EXPECT_EQ(bucket.details->classification, u"productive"_s);
    // A blank domain counts as none, and a raw figure that was not sent stays absent instead of
    // becoming 0.
    EXPECT_FALSE(bucket.details->topDomain || bucket.details->rawNeutralSeconds);
    // The entry starting at "never" is dropped without losing its neighbour. The kept start has no
    // offset and is read as local 08:00, or 07:00 UTC; up to 07:02:30.9 that makes 150 whole
    // seconds.
    ASSERT_EQ(bucket.effectiveIntervals.size(), 1);
    EXPECT_EQ(bucket.effectiveIntervals[0].durationSeconds(), 150);

    const auto team = tempiMergeTeamFiveMinuteBuckets({bucket, sampleBucket("v", kSampleToday, 96)}).first();
    // The team bucket is included because it carries members' lanes that a plain bucket lacks, and
    // they must survive storage too.
    for (const auto& original : {bucket, team})
        EXPECT_EQ(tempiBucketFromRecord(Json::parse(tempiBucketToRecord(original).toUtf8())), original);
}

TEST(FiveMinuteBucket, RowsShareWhatTheyRepeat) {
    const auto buckets = TempiFiveMinuteBucket::fromRows(Json::parse(R"([
        {"settings_revision":1,"top_app_name":"Tableur"},
        {"settings_revision":1,"top_app_name":"Tableur"},
        {"settings_revision":2}])")
                                                             .items());
    // Comparing addresses shows that the two rows hold one object, not merely equal ones. The
    // third row differs, so it must get its own and must not inherit the app name.
    EXPECT_EQ(&*buckets[0].context, &*buckets[1].context);
    EXPECT_EQ(&*buckets[0].details, &*buckets[1].details);
    EXPECT_FALSE(buckets[2].details->topAppName);
    EXPECT_EQ(buckets[2].tolerance().settingsRevision, 2);
}

// Rows of one answer usually list their members in one order; these do not, and the built ones share no names.
TEST(FiveMinuteBucket, ReadsEachRowWhateverTheOrderOfItsMembers) {
    const QByteArray text = R"([
        {"bucket_index":1,"effective_tracked_seconds":60,"top_app_name":"Tableur"},
        {"top_app_name":"Courrier","bucket_index":2},
        {"tracked_seconds":30,"bucket_index":3,"effective_tracked_seconds":null,"top_domain":"exemple.test"}])";
    // Parsed rows and rows built in code go through the same checks, since a reader that remembers
    // member positions could behave differently on the two.
    const JsonArray built{
        JsonObject{{"bucket_index", 1}, {"effective_tracked_seconds", 60}, {"top_app_name", "Tableur"}},
        JsonObject{{"top_app_name", "Courrier"}, {"bucket_index", 2}},
        JsonObject{{"tracked_seconds", 30},
                   {"bucket_index", 3},
                   {"effective_tracked_seconds", nullptr},
                   {"top_domain", "exemple.test"}}};
    for (const JsonArray& rows : {Json::parse(text).items(), built}) {
        const auto buckets = TempiFiveMinuteBucket::fromRows(rows);
        // ASSERT stops here on a wrong count; the checks below index three buckets.
        ASSERT_EQ(buckets.size(), 3);
        EXPECT_EQ((std::array<int, 3>{buckets[0].bucketIndex, buckets[1].bucketIndex, buckets[2].bucketIndex}),
                  (std::array{1, 2, 3}));
        // The second row has no duration and gives 0; the third has a null effective figure and
        // falls back to its tracked 30. A value left over from the row before would show up here.
        EXPECT_EQ((std::array{buckets[0].trackedSeconds, buckets[1].trackedSeconds, buckets[2].trackedSeconds}),
                  (std::array{60, 0, 30}));
        EXPECT_EQ(buckets[0].details->topAppName, u"Tableur"_s);
        EXPECT_EQ(buckets[1].details->topAppName, u"Courrier"_s);
        EXPECT_FALSE(buckets[2].details->topAppName);
        EXPECT_EQ(buckets[2].details->topDomain, u"exemple.test"_s);
    }
}

TEST(FiveMinuteBucket, MembersShareAWholeIntervalOnlyWhenItIsTheSame) {
    const auto intervals = [](const char* userUid, bool tolerated) {
        // The interval fills slot 96 exactly, from 07:00 to 07:05 UTC, and only the tolerated flag
        // varies between calls.
        const JsonObject whole{{"start", "2026-03-18T07:00:00Z"},
                               {"end", "2026-03-18T07:05:00Z"},
                               {"classification", "productive"},
                               {"tolerated", tolerated}};
        return sampleBucket(userUid, kSampleToday, 96, 300, {{"effective_intervals", JsonArray{Json(whole)}}})
            .effectiveIntervals;
    };
    const auto first = intervals("a", false);
    // The first list is still alive when the second is read, so isSharedWith can prove that both
    // use the same storage. With another flag, reuse would give member c the wrong answer, or
    // change the first list.
    EXPECT_TRUE(first.isSharedWith(intervals("b", false)));
    EXPECT_TRUE(intervals("c", true).at(0).tolerated);
    EXPECT_FALSE(first.at(0).tolerated);
}

TEST(TeamMerge, SumsTheMembersOfASlotAndSortsByStart) {
    // It has the same slot number as the others but falls on the day before, so it must not join
    // their sum. Being alone in its slot, it comes out unchanged, and it moves ahead of them
    // although given second.
    const auto alone = sampleBucket("a", kSampleYesterday, 100, 10);
    const auto merged = tempiMergeTeamFiveMinuteBuckets({
        sampleBucket("b", kSampleToday, 100, 60, {{"raw_productive_seconds", 50}, {"top_app_name", "Courrier"}}),
        alone,
        sampleBucket("a", kSampleToday, 100, 240, {{"top_app_name", "Tableur"}}),
    });
    ASSERT_EQ(merged.size(), 2);
    EXPECT_EQ(merged[0], alone);
    const TempiFiveMinuteBucket& team = merged[1];
    EXPECT_EQ(team.userUid(), kTempiTeamUserUid);
    EXPECT_EQ(team.productiveSeconds, 300);
    // Member a has no raw figure, so its effective 240 stands in for it: 50 + 240 = 290. The
    // effective total is 60 + 240 = 300 over two members' 600 seconds, hence the ratio 0.5.
    EXPECT_EQ(team.details->rawProductiveSeconds, 290);
    EXPECT_EQ(team.productivityRatio(), 0.5);
    EXPECT_EQ(team.details->classification, u"productive"_s);
    EXPECT_EQ(team.details->topAppName, u"Tableur"_s);

    // Merging a team bucket again adds to its two lanes, giving three. Member a is already inside
    // the team, so adding it once more would count it twice and is rejected.
    EXPECT_EQ(tempiMergeTeamFiveMinuteBuckets({team, sampleBucket("c", kSampleToday, 100)})[0]
                  .details->productivityLanes.size(),
              3);
    EXPECT_THROW(tempiMergeTeamFiveMinuteBuckets({team, sampleBucket("a", kSampleToday, 100)}), StateError);
}

TEST(BucketValidation, RejectsMixedRulesOnlyWithinOneMoment) {
    // Returns a callable because ThrowsMessage has to run the code itself. It captures by copy,
    // since the arguments are gone by the time it is called.
    const auto validating = [](int index, const JsonObject& changes) {
        return [=] {
            tempiValidateCanonicalHistoricalBucketRange(
                {sampleBucket("a", kSampleToday, 1), sampleBucket("b", kSampleToday, index, 0, changes)});
        };
    };
    const auto mixed = ThrowsMessage<StateError>(StrEq("Mixed Tempi tolerance metadata was rejected."));
    EXPECT_THAT(validating(1, {{"settings_revision", 2}}), mixed);
    EXPECT_THAT(validating(1, {{"algorithm_version", "r32a.v1"}}), mixed);
    // Missing metadata is rejected even in a slot of its own; it needs no second bucket to
    // disagree with.
    EXPECT_THAT(validating(2, {{"algorithm_version", nullptr}}),
                ThrowsMessage<StateError>(StrEq("Canonical Tempi bucket metadata is missing.")));
    // The trailing parentheses run the callable; without them the check would pass without
    // validating anything. Revisions may differ between slots, and within one slot the applied
    // seconds and the letter case of the version may differ.
    EXPECT_NO_THROW(validating(2, {{"settings_revision", 2}})());
    EXPECT_NO_THROW(validating(1, {{"applied_tolerance_seconds", 30}, {"algorithm_version", "R32A.FRAUDNET.V1"}})());
}

TEST(TimelineScope, ChoosesTheMembers) {
    const QString me = u"me"_s;
    const QStringList scoped = {u" a"_s, u"a"_s, u""_s, u"b"_s};
    // The cases follow the order of precedence: an explicit member, then oneself, then the scope
    // with its names trimmed, blanks dropped and repeats removed. When a team filter applies but
    // the team has no members, the answer is nobody; falling back to the signed-in user would show
    // the wrong person's time.
    const QList<std::pair<TempiTimelineFilters, const char*>> cases = {
        {{.memberFilter = u" u1 "_s, .signedInUserUid = me, .scopedUserUids = scoped, .selfOnly = true}, "u1"},
        {{.signedInUserUid = me, .scopedUserUids = scoped, .selfOnly = true}, "me"},
        {{.signedInUserUid = u" "_s, .scopedUserUids = scoped, .selfOnly = true}, "a,b"},
        {{.teamFilter = u"t"_s, .signedInUserUid = me, .teamFilterApplies = true, .scopedUserUids = {u" "_s}}, ""},
        {{.teamFilter = u"t"_s, .signedInUserUid = me, .scopedUserUids = {u" "_s}}, "me"},
    };
    for (const auto& [filters, expected] : cases)
        EXPECT_EQ(tempiPlatformTimelineTargetUserUids(filters).join(u',').toStdString(), expected);
}

TEST(TimelineScope, WidensThePeriodToItsCalendar) {
    // March 2026 shown in whole weeks, Monday 23 February to Sunday 5 April: six weeks, or 42
    // days.
    const DateRange calendar{QDate(2026, 2, 23), QDate(2026, 4, 5)};
    EXPECT_EQ(tempiPlatformProjectionRange(DateRange::weekOf(kSampleToday)), calendar);
    // An end beyond the calendar is kept as it is, so widening never shortens the requested
    // period.
    EXPECT_EQ(tempiPlatformProjectionRange({kSampleToday, QDate(2026, 5, 9)}).end, QDate(2026, 5, 9));
    EXPECT_EQ(tempiPlatformLiveRefreshDay(DateRange::monthOf(kSampleToday), kSampleZone), kSampleToday);
    // This period ends on the sample today and still has no day to refresh live, so containing
    // today is not enough.
    EXPECT_FALSE(tempiPlatformLiveRefreshDay({QDate(2026, 2, 10), kSampleToday}, kSampleZone));
}

} // namespace

} // namespace tempi
