// One member's five-minute buckets over a range of days, with a statement of coverage for each day.
#pragma once

#include "core/text.h"
#include "data/tempi_api.h"
#include "domain/activity/tempi_agent_platform.h"
#include "domain/activity/tempi_bucket_range_snapshot.h"

namespace tempi {

/// This backend has no range snapshot; its buckets must be read day by day.
struct TempiBucketSnapshotRpcUnavailable : Error {
    QString kind() const override { return u"TempiBucketSnapshotRpcUnavailable"_s; }
};

namespace TempiBucketRangeApi {

struct Query {
    OptionalText workspaceId;
    QString userUid;
    QDate rangeStart;
    QDate rangeEnd;
    OptionalText timezone;
    TempiAgentPlatformFilter platform = TempiAgentPlatformFilter::all;
};

Future<TempiBucketRangeSnapshot> fetchFiveMinuteBucketSnapshot(std::shared_ptr<TempiApi> api, Query query);

} // namespace TempiBucketRangeApi

JsonObject tempiBucketRangeRpcParams(const TempiBucketRangeApi::Query& query);

/// Checks the whole answer against the parameters that were sent. Any breach is the same FormatError.
TempiBucketRangeSnapshot tempiDecodeBucketRangeSnapshot(const Json& answer, const JsonObject& parameters);

bool tempiIsMissingBucketSnapshotRpc(const BackendError& error);

} // namespace tempi
