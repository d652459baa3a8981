/*
 * Checks manual changes to the timeline: adding intervals in a batch, editing or deleting one
 * segment, and refreshing performance afterwards. A batch is checked locally before it is sent,
 * and its answer must then echo what was asked. Bad input throws an ArgumentError, while a lost or
 * unconfirmed answer gives an empty result that the caller may retry with the same operation id.
 * The tests compare the activity rows before and after to see what was really stored.
 */
#include "data/api/tempi_activity_api.h"
#include "data/api/tempi_timeline_adjustment_api.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

using namespace TempiTimelineAdjustmentApi;
using namespace TempiTimelineAdjustmentBatchApi;
using TempiTimelinePerformanceRefreshApi::refreshPerformanceAfterTimeline;

constexpr auto kAddBatch = "rpc_add_timeline_adjustment_batch_r29a";
const WallClock kEvening(kYesterday, 22h);

struct TimelineAdjustmentApi : ApiTest {
    // The window runs to 04:00 on the day after kYesterday, so that it takes in the whole batch,
    // which ends at 01:00. The newest row comes first, which is where the tests look for the added
    // one.
    QList<TempiActivityRow> latestRows() {
        return wait(TempiActivityApi::fetchActivityRows(api, {.start = WallClock(kYesterday),
                                                              .end = kEvening + 6h,
                                                              .userUid = batch.userUid,
                                                              .workspaceId = workspaceId()}));
    }

    // The row must have both a start and an end, as they are dereferenced here.
    auto save(const QString& action, const TempiActivityRow& row) {
        return wait(saveTimelineAdjustment(api, {.action = action,
                                                 .workspaceId = workspaceId(),
                                                 .segmentId = row.segmentId,
                                                 .targetRef = row.userUid,
                                                 .start = *row.startedAt,
                                                 .end = *row.endedAt,
                                                 .timezone = kCompanyZone,
                                                 .classification = u"private"_s,
                                                 .sourceType = row.eventType,
                                                 .sourcePlatform = u" Windows"_s}));
    }

    // The capitals and spaces are deliberate: such input must be accepted as it is. The interval
    // runs from 22:00 to 01:00 and so touches two days.
    Batch batch{.workspaceId = workspaceId(),
                .userUid = member(0).userUid,
                .operationId = u"0B7E1C52-9A41-4C0E-8F55-3D2A6B7C8D9E"_s,
                .intervals = {{kEvening, kEvening + 3h}},
                .classification = u" Productive "_s,
                .sourcePlatform = u"all"_s,
                .timezone = kCompanyZone};
};

TEST_F(TimelineAdjustmentApi, ABatchWhoseAnswerWasLostIsRepeatedWithoutAddingTwice) {
    const auto before = latestRows();
    faults().loseAnswer(kAddBatch);
    // The batch is stored although its answer is lost, so the caller cannot tell this from a
    // failed write.
    EXPECT_EQ(wait(addTimelineAdjustmentBatch(api, batch)), std::nullopt);
    // The operation id is the same as before, which lets the repeat be recognised.
    const auto result = wait(addTimelineAdjustmentBatch(api, batch));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->affectedLocalDays(), QList({kYesterday, kYesterday.addDays(1)}));

    const TempiActivityRow added = latestRows().first();
    EXPECT_EQ(added.startedAt, DateTime(kEvening.asUtc(1h)));
    EXPECT_TRUE(save(u"delete"_s, added));
    // One deletion brings back the earlier rows; had the repeat added a second segment, it would
    // still be here.
    EXPECT_EQ(latestRows(), before);
}

TEST_F(TimelineAdjustmentApi, EditingARecordedSegmentReplacesIt) {
    const auto before = latestRows();
    EXPECT_TRUE(save(u"edit"_s, before.first()));
    const auto after = latestRows();
    EXPECT_TRUE(after.first().isPrivate);
    // The edited row takes the place of the recorded one, so the rows after it must not shift.
    EXPECT_EQ(after.mid(1), before.mid(1));

    // Input is tidied but the echo is compared strictly: " Windows" was accepted when sent, yet
    // "Windows" in the answer is not a confirmation.
    overwrite("rpc_save_timeline_adjustment_r30b", {{"source_platform", "Windows"}});
    EXPECT_FALSE(save(u"edit"_s, after.first()));
}

TEST_F(TimelineAdjustmentApi, AnAnswerThatDoesNotEchoTheBatchIsAFailedWrite) {
    // One field is wrong at a time: a string in place of a boolean, 2 intervals where 1 was sent,
    // or no segments or days for a batch that must have some.
    for (const JsonObject& change :
         {JsonObject{{"ok", "true"}}, JsonObject{{"operation_id", "other"}}, JsonObject{{"interval_count", 2}},
          JsonObject{{"manual_segment_ids", JsonArray()}}, JsonObject{{"affected_days", JsonArray()}},
          JsonObject{{"source_platform", "android"}}}) {
        overwrite(kAddBatch, change);
        EXPECT_EQ(wait(addTimelineAdjustmentBatch(api, batch)), std::nullopt) << Json(change);
    }
}

TEST_F(TimelineAdjustmentApi, AnInvalidBatchIsRefusedBeforeAnythingIsSent) {
    // The limits are tested just past their edge: 32 intervals where 31 are allowed, an end equal
    // to the start, and one minute over 24 hours.
    const std::pair<void (*)(Batch&), const char*> cases[] = {
        {[](Batch& b) { b.userUid = u" "_s; }, "required"},
        {[](Batch& b) { b.operationId.remove(u'-'); }, "invalid UUID"},
        {[](Batch& b) { b.intervals.resize(32); }, "requires 1..31"},
        {[](Batch& b) { b.classification = u"absent"_s; }, "unsupported"},
        {[](Batch& b) { b.sourcePlatform = u"other"_s; }, "unsupported"},
        {[](Batch& b) { b.intervals[0].end = kEvening; }, "invalid range"},
        {[](Batch& b) { b.intervals[0].end = kEvening + 24h + 1min; }, "maximum 24 hours"},
    };
    for (const auto& [spoil, message] : cases) {
        // A fresh copy for each case keeps one fault from hiding the next.
        Batch spoilt = batch;
        spoil(spoilt);
        EXPECT_THAT([&] { wait(addTimelineAdjustmentBatch(api, spoilt)); },
                    testing::ThrowsMessage<ArgumentError>(testing::EndsWith(message)));
    }
    EXPECT_EQ(count(kAddBatch), 0);

    // The night that the clocks go back, a whole day lasts 25 hours.
    batch.timezone = u"Europe/Paris"_s;
    // From 22:00 to 22:00 is 24 hours on the clock but 25 in elapsed time, so the limit must be
    // measured on the clock.
    batch.intervals = {{WallClock(2025, 10, 25, 22), WallClock(2025, 10, 26, 22)}};
    EXPECT_TRUE(wait(addTimelineAdjustmentBatch(api, batch)));
}

TEST_F(TimelineAdjustmentApi, TheRefreshMustConfirmEveryMonthTouched) {
    const auto refresh = [&] {
        // 2 March and 28 February lie in two months, and both must be named in the answer.
        return refreshPerformanceAfterTimeline(api, {workspaceId(), {{2026, 3, 2}, {2026, 2, 28}}, kCompanyZone});
    };
    EXPECT_NO_THROW(wait(refresh()));
    // February is missing from this answer, so the refresh fails although the call itself
    // succeeded.
    overwrite("rpc_refresh_performance_after_timeline_r33o", {{"refreshed_months", QStringList{u"2026-03-01"_s}}});
    EXPECT_EQ(failureOf(refresh()).message(), u"Performance refresh was incomplete."_s);
}

} // namespace
} // namespace tempi
