// Reads of what the members did, and the write that classifies an application or a site.
#pragma once

#include "data/api/tempi_api_json.h"
#include "data/tempi_api.h"
#include "domain/activity/tempi_activity_row.h"
#include "domain/activity/tempi_agent_platform.h"
#include "domain/activity/tempi_export_row.h"
#include "domain/activity/tempi_five_minute_bucket.h"

namespace tempi {

/// The rows unchanged; a FormatError unless there are some and all come from the net calculation.
JsonArray tempiRequireNetBucketRows(JsonArray rows);

namespace TempiActivityApi {

struct RowsQuery {
    DateTime start;
    DateTime end;
    int limit = 0;
    OptionalText userUid;
    TempiUserFilter userUids;
    OptionalText workspaceId;
};

/// The segments of the named members, newest first. `limit` only binds when there are several members.
Future<QList<TempiActivityRow>> fetchActivityRows(std::shared_ptr<TempiApi> api, RowsQuery query);

/// None without a group, and after a failure.
Future<std::optional<QStringList>> fetchGroupMemberUserUids(std::shared_ptr<TempiApi> api, OptionalText groupId);

struct ExportQuery {
    DateTime start;
    DateTime end;
    OptionalText groupId;
    OptionalText userUid;
};

/// None after a failure, so that the preview does not pass it off as a period without rows.
Future<std::optional<QList<TempiDeskTimeExportRow>>> fetchDeskTimeCompatibleExport(std::shared_ptr<TempiApi> api,
                                                                                   ExportQuery query);

struct DayQuery {
    QDate day;
    OptionalText timezone;
    QString userUid;
    OptionalText workspaceId;
};

Future<QList<TempiFiveMinuteBucket>> fetchFiveMinuteBuckets(std::shared_ptr<TempiApi> api, DayQuery query);
Future<QList<TempiFiveMinuteBucket>> fetchPlatformFiveMinuteBuckets(std::shared_ptr<TempiApi> api, DayQuery query,
                                                                    TempiAgentPlatformFilter platform);

struct Classification {
    QString entryType;
    QString entryValue;
    QString productivity;
    QString scope;
    OptionalText workspaceId;
};

Future<bool> upsertProductivityClassification(std::shared_ptr<TempiApi> api, Classification change);

} // namespace TempiActivityApi

namespace TempiActivitySnapshotApi {

struct Query {
    /// Their fields are read as the clocks of `timezone`.
    DateTime start;
    DateTime end;
    QString timezone;
    TempiUserFilter userUids;
    OptionalText workspaceId;
};

/// The top lists and the latest segments. A FormatError for an invalid scope, or for an answer about another.
Future<TempiActivitySnapshot> fetchCachedActivitySnapshot(std::shared_ptr<TempiApi> api, Query query);

} // namespace TempiActivitySnapshotApi

namespace TempiActivityRepository {
using namespace TempiActivityApi;
using TempiActivitySnapshotApi::fetchCachedActivitySnapshot;
} // namespace TempiActivityRepository

} // namespace tempi
