/*
 * Sends manual timeline changes to the backend, one at a time or as a batch, and has the monthly
 * performance that depends on them computed again. Input is normalized before sending, and the
 * answer is compared with that normalized form, so a reply that does not confirm the request is
 * not taken for success. The two saving calls report a failed write as none, whereas the refresh
 * throws. The affected days a save returns are of the kind the refresh takes as input.
 */
#include "data/api/tempi_timeline_adjustment_api.h"

#include "data/api/tempi_rpc.h"
#include "domain/zones/tempi_timezones.h"

namespace tempi {

namespace TempiTimelineAdjustmentApi {

Future<std::optional<TempiTimelineAdjustmentSaveResult>> saveTimelineAdjustment(std::shared_ptr<TempiApi> api,
                                                                                Adjustment adjustment) {
    // Kept in a variable because the same normalized text is sent and later compared with the
    // echo; comparing with the raw input could fail on spelling alone.
    const QString platform = normalized(adjustment.sourcePlatform);
    const auto answer = TempiRpc::call(api, u"rpc_save_timeline_adjustment_r30b"_s,
                                       {{"p_action", adjustment.action},
                                        {"p_workspace_id", cleaned(adjustment.workspaceId)},
                                        {"p_segment_id", cleaned(adjustment.segmentId)},
                                        {"p_target_ref", adjustment.targetRef},
                                        {"p_start", tempiTimelineUtcInstant(adjustment.start, adjustment.timezone)},
                                        {"p_end", tempiTimelineUtcInstant(adjustment.end, adjustment.timezone)},
                                        {"p_classification", adjustment.classification},
                                        {"p_description", cleaned(adjustment.description)},
                                        {"p_source_type", adjustment.sourceType},
                                        {"p_source_platform", platform}});
    const auto result = co_await TempiRpc::orNone(u"saveTimelineAdjustment"_s,
                                                  TempiRpc::object(answer, TempiTimelineAdjustmentSaveResult::fromMap));
    // A result without affected days is refused as well, even if the platform matches. Testing
    // `result` first keeps the dereferences valid when there is none.
    const bool echoed = result && !result->affectedDays.isEmpty() && result->sourcePlatform == platform;
    co_return echoed ? result : std::nullopt;
}

} // namespace TempiTimelineAdjustmentApi

namespace TempiTimelineAdjustmentBatchApi {
namespace {

// The message of the count check spells this limit out as "1..31", so a change here needs one
// there.
constexpr int kMostIntervals = 31;
// Limits the difference between the times as given; the next constant limits the time that really
// passes between the two instants.
constexpr auto kLongestInterval = 24h;
constexpr auto kLongestDay = 25h; // when the clocks go back

// Throws an argument error that carries the parameter's name and the offending value. The callers
// run inside a coroutine, so it reaches the user of the API through the future.
void require(bool holds, const char* parameter, const Json& value, const char* message) {
    if (!holds) throw TempiRpc::invalidArgument(QString::fromLatin1(parameter), value, QString::fromLatin1(message));
}

// Works on its own copy and returns it cleaned. Trimming precedes the checks, so a workspace of
// blanks becomes empty and is refused as missing. Callers must go on with the returned batch, as
// the echo is compared with these cleaned values.
Batch checked(Batch batch) {
    for (QString* text : {&batch.workspaceId, &batch.userUid, &batch.operationId, &batch.timezone})
        *text = text->trimmed();
    for (QString* code : {&batch.classification, &batch.sourcePlatform}) *code = normalized(*code);
    const qsizetype count = batch.intervals.size();

    require(!batch.workspaceId.isEmpty(), "workspaceId", batch.workspaceId, "required");
    require(!batch.userUid.isEmpty(), "userUid", batch.userUid, "required");
    require(isUuid(batch.operationId), "operationId", batch.operationId, "invalid UUID");
    require(count >= 1 && count <= kMostIntervals, "intervals", count, "requires 1..31");
    require(isOneOf(batch.classification, {u"productive", u"neutral", u"unproductive", u"private", u"idle"}),
            "classification", batch.classification, "unsupported");
    require(!batch.timezone.isEmpty(), "timezone", batch.timezone, "required");
    require(isOneOf(batch.sourcePlatform, {u"all", u"windows", u"android"}), "sourcePlatform", batch.sourcePlatform,
            "unsupported");
    return batch;
}

// Converts the intervals to UTC and refuses the whole batch at the first bad one, so no part of it
// is sent.
JsonArray checkedIntervals(const Batch& batch) {
    JsonArray intervals;
    for (const TempiTimelineBatchInterval& interval : batch.intervals) {
        const Instant start = tempiTimelineUtcInstant(interval.start, batch.timezone);
        const Instant end = tempiTimelineUtcInstant(interval.end, batch.timezone);
        const Json pair = JsonObject{{"start_at", start}, {"end_at", end}};
        // Tested on the converted instants; an interval of zero length is refused too.
        require(end > start, "intervals", pair, "invalid range");
        // Midnight to midnight over the night the clocks go back is 24 hours as given but 25 in
        // UTC, and passes. From 00:00 to 00:30 the next day is 24.5 hours as given, and fails on
        // any date.
        require(interval.end - interval.start <= kLongestInterval && end - start <= kLongestDay, "intervals", pair,
                "maximum 24 hours");
        intervals.append(pair);
    }
    return intervals;
}

// None unless the whole batch is confirmed: for 3 intervals the answer must count 3 and list 3
// segments, under the same operation id and platform, with at least one affected day.
std::optional<TempiTimelineBatchSaveResult> readEcho(const Json& answer, const Batch& batch) {
    const auto result = TempiTimelineBatchSaveResult::fromMap(answer);
    const bool echoed = answer["ok"].isTrue() && result.operationId == batch.operationId &&
                        result.intervalCount == batch.intervals.size() &&
                        result.segmentIds.size() == batch.intervals.size() && !result.affectedDays.isEmpty() &&
                        result.sourcePlatform == batch.sourcePlatform;
    return echoed ? std::optional(result) : std::nullopt;
}

} // namespace

Future<std::optional<TempiTimelineBatchSaveResult>> addTimelineAdjustmentBatch(std::shared_ptr<TempiApi> api,
                                                                               Batch batch) {
    // Has to come first, since both the payload and the echo check below use the cleaned batch. It
    // also stands outside `orEmpty`, so an invalid batch throws instead of passing for a failed
    // write.
    batch = checked(std::move(batch));
    const auto answer = TempiRpc::callWithNulls(api, u"rpc_add_timeline_adjustment_batch_r29a"_s,
                                                {{"p_workspace_id", batch.workspaceId},
                                                 {"p_user_uid", batch.userUid},
                                                 {"p_operation_id", batch.operationId},
                                                 {"p_intervals", checkedIntervals(batch)},
                                                 {"p_classification", batch.classification},
                                                 {"p_source_platform", batch.sourcePlatform},
                                                 {"p_timezone", batch.timezone},
                                                 {"p_description", cleaned(batch.description)}});
    // Captures a copy of the batch, because the lambda runs later, when the answer arrives.
    const auto result = TempiRpc::object(answer, [batch](const Json& echo) { return readEcho(echo, batch); });
    co_return co_await TempiRpc::orEmpty(u"addTimelineAdjustmentBatch"_s, result);
}

} // namespace TempiTimelineAdjustmentBatchApi

namespace TempiTimelinePerformanceRefreshApi {

Future<> refreshPerformanceAfterTimeline(std::shared_ptr<TempiApi> api, Refresh refresh) {
    const QList<QDate> days = sortedDistinct(refresh.affectedDays);
    // Nothing to refresh counts as success, without a call.
    if (days.isEmpty()) co_return;
    QSet<QString> months;
    // Days fold into their months: 30 January, 31 January and 2 February leave two keys, those of
    // 1 January and 1 February. The days themselves are what is sent; this set serves only to
    // check the answer.
    for (const QDate day : days) months.insert(dateKey(startOfMonth(day)));

    const Json answer = TempiApiJson::ensureMap(co_await TempiRpc::callWithNulls(
        api, u"rpc_refresh_performance_after_timeline_r33o"_s,
        {{"p_workspace_id", refresh.workspaceId}, {"p_affected_days", days}, {"p_timezone", refresh.timezone}}));
    // Compared as sets, so order and repetition in the answer are irrelevant, while a missing
    // month or an additional one fails.
    if (!answer["ok"].isTrue() || toSet(answer["refreshed_months"].texts()) != months) {
        throw FormatError(u"Performance refresh was incomplete."_s);
    }
}

} // namespace TempiTimelinePerformanceRefreshApi
} // namespace tempi
