// Reads of what fraud detection found.
#pragma once

#include "data/tempi_api.h"
#include "domain/fraud/tempi_fraud_rows.h"

namespace tempi {

/// A failed read is logged and looks like an empty one.
namespace TempiFraudApi {

struct Query {
    DateTime start;
    DateTime end;
    OptionalText userUid;
    OptionalText groupId;
};

Future<QList<TempiFraudWindow>> fetchFraudWindows(std::shared_ptr<TempiApi> api, Query query);
Future<QList<TempiFraudOverviewRow>> fetchFraudOverview(std::shared_ptr<TempiApi> api, Query query);
Future<QList<TempiLowConfidenceMinute>> fetchLowConfidenceMinutes(std::shared_ptr<TempiApi> api, Query query);
Future<QList<TempiLowConfidenceBucket>> fetchLowConfidenceOverview(std::shared_ptr<TempiApi> api, Query query);
Future<QList<TempiCountedProductivityRow>> fetchCountedProductivityRange(std::shared_ptr<TempiApi> api, Query query);

struct MemberQuery {
    DateTime start;
    DateTime end;
    QString userUid;
};

Future<std::optional<TempiFraudMemberDetail>> fetchFraudMemberDetail(std::shared_ptr<TempiApi> api, MemberQuery query);
Future<QList<TempiFraudMinuteSeriesPoint>> fetchFraudMinuteSeries(std::shared_ptr<TempiApi> api, MemberQuery query);

Future<QList<TempiFraudBenchmarkCandidate>> fetchFraudBenchmarkCandidates(std::shared_ptr<TempiApi> api);

} // namespace TempiFraudApi

namespace TempiFraudRepository = TempiFraudApi;

/// The stored detections of a whole workspace.
struct TempiWorkspaceFraudResult {
    QList<TempiFraudOverviewRow> overview;
    QList<TempiFraudWindow> windows;
    int signalsCount = 0;
    bool windowsTruncated = false;

    bool operator==(const TempiWorkspaceFraudResult&) const = default;
};

namespace TempiWorkspaceFraudRepository {

struct Query {
    DateTime start;
    DateTime end;
    QString workspaceId;
};

/// Failures reach the caller; an answer that fails a check is a FormatError.
Future<TempiWorkspaceFraudResult> fetchWorkspaceFraud(std::shared_ptr<TempiApi> api, Query query);

} // namespace TempiWorkspaceFraudRepository

} // namespace tempi
