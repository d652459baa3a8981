/*
 * Fetches one member's bucket snapshot and accepts it only if the whole answer is consistent. The
 * parameters built for the call are also what the answer is checked against. Decoding goes in a
 * fixed order: the envelope, then the days with their states, then the rows, which are ticked off
 * in a bit set per day, and last the rules that need both. Any breach throws through require, so
 * no partly checked snapshot is returned.
 */
#include "data/api/tempi_bucket_range_api.h"

#include <algorithm>
#include <bitset>
#include <map>

#include "data/api/tempi_rpc.h"
#include "domain/activity/tempi_bucket_row.h"
#include "domain/zones/tempi_timezones.h"

namespace tempi {
namespace {

constexpr QStringView kProcedure = u"rpc_member_5min_range_snapshot_v1";

// One bit per bucket of the day, set as its row is met; this reveals repeated buckets and complete
// days without rows.
struct Day {
    TempiBucketDayState state;
    std::bitset<kTempiBucketsPerDay> filled;
};

/// By the text of `local_day`.
using Days = std::map<QString, Day>;

void require(bool holds) {
    if (!holds) throw FormatError(u"Invalid scoped bucket snapshot."_s);
}

// Unwraps a value that the answer must have, turning an absent or unreadable one into the common
// FormatError.
template <class T>
T required(std::optional<T> value) {
    require(value.has_value());
    return *value;
}

bool isFilledText(const Json& value) {
    return nonEmpty(value.ifString()).has_value();
}

Instant zonedInstant(const Json& value) {
    const DateTime time = required(parseDateTime(required(value.ifString())));
    // A time that is not in UTC is rejected, so that the instants compared later do not depend on
    // the device's zone.
    require(time.isUtc());
    return time.instant();
}

void checkEnvelope(const Json& answer, const JsonObject& parameters) {
    const Json& scope = answer["scope"];
    require(answer["schema_version"] == "tempi.bucket-range-snapshot.v1" && answer["authorized"].isTrue());
    require(scope.isObject() && answer["days"].isArray() && answer["rows"].isArray());
    // Each scope field must equal the parameter of the same name with "p_" in front, such as
    // user_uid against p_user_uid.
    for (const QString& key : {u"user_uid"_s, u"range_start"_s, u"range_end"_s, u"timezone"_s, u"platform"_s}) {
        require(scope[key] == parameters[QString(u"p_"_s + key)]);
    }
    require(isFilledText(scope["workspace_id"]));
    // Without a requested workspace the backend names one itself, and any non-empty text will do;
    // a requested one must come back unchanged.
    require(parameters["p_workspace_id"].isNull() || scope["workspace_id"] == parameters["p_workspace_id"]);
    // Compared as instants, so two spellings of the same moment agree.
    require(zonedInstant(answer["computed_at"]) == zonedInstant(answer["as_of"]));
    require(isFilledText(answer["source_revision"]));
    require(answer["pending_reason"].isNull() || answer["pending_reason"] == "busy");
}

// "unknown" is accepted for any day. "future" on a day that is not ahead falls through to the
// check below and throws, as does a complete state on a day that is.
TempiBucketDayState stateOf(const Json& entry, bool liesAhead) {
    using enum TempiBucketDayState;
    const Json& state = entry["state"];
    if (state == "unknown") return unknown;
    if (state == "future" && liesAhead) return future;
    require((state == "complete" || state == "complete_empty") && !liesAhead && TempiApiJson::isNet(entry));
    return state == "complete" ? complete : completeEmpty;
}

Days readDays(const Json& answer, TempiBucketRangeSnapshot& snapshot) {
    const Json& scope = answer["scope"];
    const DateRange range{required(scope["range_start"].optDate()), required(scope["range_end"].optDate())};
    // Today is taken in the scope's zone at the moment of computation, not from the device. At
    // 23:30 UTC on 4 May, a zone two hours ahead is already at 5 May, so that day may not be
    // called future.
    const QDate today = tempiTodayForTimezone(scope["timezone"].ifString(), snapshot.computedAt);
    Days days;
    for (const Json& entry : answer["days"].items()) {
        const QString key = required(entry["local_day"].ifString());
        const QDate day = required(parseDateKey(key));
        const TempiBucketDayState state = stateOf(entry, day > today);
        // emplace reports false for a day already present, so a repeat fails just like a day
        // outside the range.
        require(range.contains(day) && days.emplace(key, Day{state}).second);
        snapshot.days.append({day, state});
    }
    // With repeats and outside days already rejected, an equal count means that no day of the
    // range is missing.
    require(range.start <= range.end && std::ssize(days) == range.dayCount());
    return days;
}

void checkRows(const Json& answer, Days& days) {
    const Json& scope = answer["scope"];
    TempiBucketRow::Layout layout;
    for (const Json& item : answer["rows"].items()) {
        const TempiBucketRow row(item, layout);
        require(row["user_uid"] == scope["user_uid"] && row["workspace_id"] == scope["workspace_id"] &&
                row["timezone"] == scope["timezone"] && row["platform"] == scope["platform"]);
        const qint64 index = required(row["bucket_index"].ifInteger());
        const auto day = days.find(required(row["local_day"].ifString()));
        // Must come before the line that reads the day's bit: it rules out an index beyond the bit
        // set and a day that was not listed.
        require(index >= 0 && index < kTempiBucketsPerDay && day != days.end() && TempiApiJson::isNet(item));
        require(row.hasReadableDurations());
        // Only a complete day may have rows, and each of its buckets just once.
        require(day->second.state == TempiBucketDayState::complete && !day->second.filled[size_t(index)]);
        day->second.filled.set(size_t(index));
    }
}

} // namespace

JsonObject tempiBucketRangeRpcParams(const TempiBucketRangeApi::Query& query) {
    return {{"p_workspace_id", cleaned(query.workspaceId)},
            {"p_user_uid", query.userUid},
            {"p_range_start", query.rangeStart},
            {"p_range_end", query.rangeEnd},
            {"p_timezone", cleaned(query.timezone)},
            {"p_platform", tempiAgentPlatformName(query.platform)}};
}

TempiBucketRangeSnapshot tempiDecodeBucketRangeSnapshot(const Json& answer, const JsonObject& parameters) {
    checkEnvelope(answer, parameters);
    TempiBucketRangeSnapshot snapshot{.computedAt = zonedInstant(answer["computed_at"]),
                                      .sourceRevision = answer["source_revision"].asString(),
                                      .pendingReason = answer["pending_reason"].ifString()};
    Days days = readDays(answer, snapshot);
    checkRows(answer, days);

    bool someUnknown = false;
    for (const auto& [key, day] : days) {
        // A complete day needs at least one row; a day without any has to be declared
        // complete_empty instead.
        require(day.state != TempiBucketDayState::complete || day.filled.any());
        someUnknown |= day.state == TempiBucketDayState::unknown;
    }
    // A pending reason has to be borne out by at least one unknown day, though unknown days may
    // occur without a reason.
    require(!snapshot.pendingReason || someUnknown);
    snapshot.buckets = TempiFiveMinuteBucket::fromRows(answer["rows"].items());
    return snapshot;
}

bool tempiIsMissingBucketSnapshotRpc(const BackendError& error) {
    // The word boundaries keep a longer name from matching, such as the same one ending in v10.
    static const QRegularExpression namesIt(u"\\b%1\\b"_s.arg(kProcedure));
    // The code alone is not enough: a missing function called from inside the procedure could give
    // the same code under another name.
    return isOneOf(error.code, {BackendCode::kProcedureMissing, BackendCode::kUndefinedFunction}) &&
           error.message().contains(namesIt);
}

Future<TempiBucketRangeSnapshot> TempiBucketRangeApi::fetchFiveMinuteBucketSnapshot(std::shared_ptr<TempiApi> api,
                                                                                    Query query) {
    // One object serves both the call and the check. The lambda below takes a copy, as it runs in
    // the background.
    const JsonObject parameters = tempiBucketRangeRpcParams(query);
    try {
        // A member's calendar is some 18,000 rows: read on the UI thread, it would hold up a frame.
        co_return co_await TempiRpc::readInBackground(
            TempiRpc::callWithNulls(api, kProcedure.toString(), parameters),
            [parameters](const Json& answer) { return tempiDecodeBucketRangeSnapshot(answer, parameters); });
    } catch (const BackendError& error) {
        // Only the missing procedure gets its own error type, which tells the caller to read day
        // by day; other backend errors pass unchanged.
        if (tempiIsMissingBucketSnapshotRpc(error)) throw TempiBucketSnapshotRpcUnavailable();
        throw;
    }
}

} // namespace tempi
