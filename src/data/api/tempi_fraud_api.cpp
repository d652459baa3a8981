/*
 * Reads fraud and productivity rows in two ways. The first namespace turns a typed query into
 * parameters, calls one procedure per function and maps the rows to records, giving an empty
 * result on failure. The second reads the stored detections of a whole workspace in a single call
 * and throws unless the answer confirms its scope and origin, so an empty list there is a real
 * finding of nothing.
 */
#include "data/api/tempi_fraud_api.h"

#include "data/api/tempi_rpc.h"

namespace tempi::TempiFraudApi {
namespace {

// The type of the query picks the overload. Here member and group are optional filters, cleaned
// before they are sent.
JsonObject parametersOf(const Query& query) {
    return {{"p_start", query.start},
            {"p_end", query.end},
            {"p_user_uid", cleaned(query.userUid)},
            {"p_group_id", cleaned(query.groupId)}};
}

// The member is required here and goes out exactly as given.
JsonObject parametersOf(const MemberQuery& query) {
    return {{"p_user_uid", query.userUid}, {"p_start", query.start}, {"p_end", query.end}};
}

// `operation` is the name given to the failure handling, `procedure` the one called on the
// backend. This is a plain function, not a coroutine: its reference parameters bind to temporaries
// of the callers, which would be gone after a suspension.
template <class Record>
Future<QList<Record>> fetchRows(const std::shared_ptr<TempiApi>& api, const QString& operation,
                                const QString& procedure, const JsonObject& parameters = {}) {
    // orEmpty wraps the conversion as well as the call, so a row that fromMap rejects also ends in
    // an empty list.
    return TempiRpc::orEmpty(operation, TempiRpc::rows(TempiRpc::call(api, procedure, parameters), Record::fromMap));
}

} // namespace

Future<QList<TempiFraudWindow>> fetchFraudWindows(std::shared_ptr<TempiApi> api, Query query) {
    return fetchRows<TempiFraudWindow>(api, u"fetchFraudWindows"_s, u"rpc_fraud_windows"_s, parametersOf(query));
}

Future<QList<TempiFraudOverviewRow>> fetchFraudOverview(std::shared_ptr<TempiApi> api, Query query) {
    return fetchRows<TempiFraudOverviewRow>(api, u"fetchFraudOverview"_s, u"rpc_fraud_overview"_s, parametersOf(query));
}

Future<QList<TempiLowConfidenceMinute>> fetchLowConfidenceMinutes(std::shared_ptr<TempiApi> api, Query query) {
    return fetchRows<TempiLowConfidenceMinute>(api, u"fetchLowConfidenceMinutes"_s,
                                               u"rpc_admin_low_confidence_minutes"_s, parametersOf(query));
}

Future<QList<TempiLowConfidenceBucket>> fetchLowConfidenceOverview(std::shared_ptr<TempiApi> api, Query query) {
    return fetchRows<TempiLowConfidenceBucket>(api, u"fetchLowConfidenceOverview"_s,
                                               u"rpc_admin_low_confidence_overview"_s, parametersOf(query));
}

Future<QList<TempiCountedProductivityRow>> fetchCountedProductivityRange(std::shared_ptr<TempiApi> api, Query query) {
    return fetchRows<TempiCountedProductivityRow>(api, u"fetchCountedProductivityRange"_s,
                                                  u"rpc_counted_productivity_range"_s, parametersOf(query));
}

Future<std::optional<TempiFraudMemberDetail>> fetchFraudMemberDetail(std::shared_ptr<TempiApi> api, MemberQuery query) {
    const auto answer = TempiRpc::call(api, u"rpc_fraud_member_detail"_s, parametersOf(query));
    // An answer without rows and a failed call both give none; the caller cannot tell them apart.
    return TempiRpc::orEmpty(u"fetchFraudMemberDetail"_s, TempiRpc::firstRow(answer, TempiFraudMemberDetail::fromMap));
}

Future<QList<TempiFraudMinuteSeriesPoint>> fetchFraudMinuteSeries(std::shared_ptr<TempiApi> api, MemberQuery query) {
    return fetchRows<TempiFraudMinuteSeriesPoint>(api, u"fetchFraudMinuteSeries"_s, u"rpc_fraud_minute_series"_s,
                                                  parametersOf(query));
}

Future<QList<TempiFraudBenchmarkCandidate>> fetchFraudBenchmarkCandidates(std::shared_ptr<TempiApi> api) {
    return fetchRows<TempiFraudBenchmarkCandidate>(api, u"fetchFraudBenchmarkCandidates"_s,
                                                   u"rpc_fraud_benchmark_candidates"_s);
}

} // namespace tempi::TempiFraudApi

namespace tempi::TempiWorkspaceFraudRepository {
namespace {

constexpr Duration kLimit = 20s;

// Each field must be present with the right type, because a missing one would otherwise pass for a
// default. A missing signals_count becomes -1 and is refused, while 0 is accepted. The answer must
// also state that it is read-only and was not recomputed.
bool isStoredDetectionsOf(const Json& answer, const QString& workspaceId) {
    return answer["workspace_id"] == workspaceId && answer["can_edit"].isFalse() &&
           answer["source"] == "stored_detections" && answer["recomputed"].isFalse() &&
           answer["signals_count"].ifInteger().value_or(-1) >= 0 && answer["windows_truncated"].isBool() &&
           answer["overview"].isArray() && answer["windows"].isArray();
}

template <class Record>
QList<Record> memberRowsOf(const Json& rows) {
    // The rows are checked before any is converted, so one without a member refuses the whole
    // list.
    for (const Json& row : rows.items()) {
        if (!nonEmpty(row["user_uid"].ifString())) throw FormatError(u"Invalid workspace fraud rows."_s);
    }
    return rows.rows(Record::fromMap);
}

} // namespace

Future<TempiWorkspaceFraudResult> fetchWorkspaceFraud(std::shared_ptr<TempiApi> api, Query query) {
    // The trimmed id is both sent and compared with the answer; with " w1 " the comparison to "w1"
    // would fail.
    const QString workspaceId = query.workspaceId.trimmed();
    // An empty range, with end equal to start, is refused as well as a reversed one.
    if (workspaceId.isEmpty() || query.end <= query.start) throw FormatError(u"Workspace and fraud range required."_s);

    const JsonObject parameters{
        {"p_workspace_id", workspaceId}, {"p_start", query.start.instant()}, {"p_end", query.end.instant()}};
    const Json answer = co_await TempiRpc::Schema(api).rpc(u"rpc_fraud_workspace_r32n"_s, parameters, kLimit);
    // Has to come before the fields are read: below, isTrue() gives false for anything but true,
    // and only this check ensures that it was a real false.
    if (!isStoredDetectionsOf(answer, workspaceId)) throw FormatError(u"Invalid workspace fraud scope."_s);
    co_return TempiWorkspaceFraudResult{.overview = memberRowsOf<TempiFraudOverviewRow>(answer["overview"]),
                                        .windows = memberRowsOf<TempiFraudWindow>(answer["windows"]),
                                        .signalsCount = answer["signals_count"].integer(),
                                        .windowsTruncated = answer["windows_truncated"].isTrue()};
}

} // namespace tempi::TempiWorkspaceFraudRepository
