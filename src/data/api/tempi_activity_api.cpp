/*
 * Turns requests for activity segments, five-minute buckets, exports and snapshots into backend
 * calls, and checks or trims what comes back before it reaches the domain types. Segments are
 * fetched member by member in small groups, then merged, sorted and cut. Bucket answers go through
 * one gate that refuses rows not marked as net, so both bucket reads fail rather than show other
 * figures. The snapshot read sends its scope and then compares the answer with that same scope. No
 * state is kept between calls.
 */
#include "data/api/tempi_activity_api.h"

#include <algorithm>

#include "core/log.h"
#include "core/numbers.h"
#include "data/api/tempi_rpc.h"
#include "domain/activity/tempi_bucket_row.h"
#include "domain/zones/tempi_timezones.h"

namespace tempi {

// Takes the list by value and hands it back, so a caller can wrap it around an answer, as
// readNetBuckets does. The first row that breaks a rule fails the whole list; no partial result is
// returned.
JsonArray tempiRequireNetBucketRows(JsonArray rows) {
    // The test for an empty list is needed because all_of is true when there is nothing to look
    // at. One row that is not net among hundreds is enough to refuse them all.
    if (rows.isEmpty() || !std::ranges::all_of(std::as_const(rows), TempiApiJson::isNet))
        throw FormatError(u"Net bucket calculation is unavailable."_s);
    // One Layout serves all the rows of this list, so it is declared outside the loop and must not
    // be shared with another list.
    TempiBucketRow::Layout layout;
    for (const Json& row : std::as_const(rows))
        if (!TempiBucketRow(row, layout).hasReadableDurations()) throw FormatError(u"Unreadable bucket durations."_s);
    return rows;
}

namespace TempiActivityApi {
namespace {

// Members past the sixtieth are dropped before any call. At six at once, a full request takes ten
// rounds.
constexpr int kMostMembers = 60;
constexpr int kMembersAtOnce = 6;
constexpr int kRowsOfALoneMember = 25'000;
constexpr int kFewestRowsPerMember = 100;
constexpr int kMostRowsPerMember = 1'000;

// Shares the limit among the members, rounding up, then keeps the share within 100 to 1,000. A
// limit of 500 for 3 members gives 167 each; for 60 members it gives 9, raised to 100; a limit of
// 5,000 for 2 gives 2,500, lowered to 1,000. The shares can add up to more than the limit, which
// is why fetchRowsOf cuts again. The division is done in double, since an integer one would round
// down first.
int rowsPerMember(int limit, qsizetype members) {
    if (members == 1) return kRowsOfALoneMember;
    return clamp(ceilToInt(double(limit) / double(members)), kFewestRowsPerMember, kMostRowsPerMember);
}

// A truncated answer is still used and leaves just a log line. Segments with a zero or negative
// duration are dropped here, so a member can give fewer rows than were asked for.
QList<TempiActivityRow> readMemberRows(const Json& answer) {
    if (answer["truncated"].isTrue()) debugLog(u"[TEMPI][API] activity rows reached the bounded member limit."_s);
    auto rows = Json(TempiApiJson::ensureList(answer["rows"])).rows(TempiActivityRow::fromMap);
    rows.removeIf([](const TempiActivityRow& row) { return row.durationSeconds <= 0; });
    return rows;
}

// The parameters are taken by value because the coroutine outlives the call that started it. An
// empty member list makes no call and gives no rows.
Future<QList<TempiActivityRow>> fetchRowsOf(QStringList members, std::shared_ptr<TempiApi> api, RowsQuery query) {
    QList<TempiActivityRow> rows;
    for (qsizetype first = 0; first < members.size(); first += kMembersAtOnce) {
        QList<Future<QList<TempiActivityRow>>> group;
        // The last group may be short, as mid stops at the end of the list: 14 members make groups
        // of 6, 6 and 2.
        for (const QString& member : members.mid(first, kMembersAtOnce)) {
            const auto answer = TempiRpc::call(api, u"rpc_activity_rows_r30b"_s,
                                               {{"p_workspace_id", cleaned(query.workspaceId)},
                                                {"p_target_ref", member},
                                                {"p_start", query.start},
                                                {"p_end", query.end},
                                                {"p_limit", rowsPerMember(query.limit, members.size())}});
            group.append(TempiRpc::read(answer, readMemberRows));
        }
        // Waiting here, before the next group is built, is what keeps the number of open calls to
        // six.
        for (const auto& memberRows : co_await all(group)) rows.append(memberRows);
    }
    // The key is smaller the later a segment started, so the ascending sort puts the newest first.
    // A row without a start counts as starting at DateTime() and gets a key of zero, behind the
    // rows that started after that.
    rows = sorted(rows, [](const TempiActivityRow& row) { return DateTime() - row.startedAt.value_or(DateTime()); });
    // The cut must follow the sort, or it would keep the first members' rows instead of the
    // newest. A lone member is not cut, and a limit of 0 with several members gives an empty list.
    co_return members.size() > 1 ? rows.mid(0, query.limit) : rows;
}

JsonObject parametersOf(const DayQuery& query) {
    return {{"p_workspace_id", cleaned(query.workspaceId)},
            {"p_user_uid", query.userUid},
            {"p_local_day", query.day},
            {"p_timezone", cleaned(query.timezone)}};
}

// Both bucket reads use this. The check runs before any bucket is built, so a day for which the
// backend returns no rows ends in a FormatError, not in an empty list.
QList<TempiFiveMinuteBucket> readNetBuckets(const Json& answer) {
    return TempiFiveMinuteBucket::fromRows(tempiRequireNetBucketRows(TempiApiJson::ensureList(answer)));
}

QStringList readUserUids(const Json& answer) {
    return cleanedList(answer.rows([](const Json& row) { return row["user_uid"].text(); }));
}

} // namespace

// A blank workspace, or a filter that matches nobody, gives an empty list without asking the
// backend.
Future<QList<TempiActivityRow>> fetchActivityRows(std::shared_ptr<TempiApi> api, RowsQuery query) {
    const auto users = TempiApiJson::combineUserFilters(query.userUid, query.userUids);
    if (isBlank(query.workspaceId) || TempiApiJson::matchesNobody(users)) co_return {};

    const auto rows = co_await fetchRowsOf(TempiApiJson::filterUserUids(users).mid(0, kMostMembers), api, query);
    if (rows.isEmpty()) {
        debugLog(
            u"[TEMPI][API] fetchActivityRows returned empty timeline rows; legacy Excel view fallback is disabled for the web dashboard."_s);
    }
    co_return rows;
}

// A missing group and a group without members stay distinct: the first gives none, the second a
// list that is there but empty.
Future<std::optional<QStringList>> fetchGroupMemberUserUids(std::shared_ptr<TempiApi> api, OptionalText groupId) {
    if (isBlank(groupId)) co_return std::nullopt;
    const auto members =
        TempiRpc::table(api, u"employee_group_members"_s).select(u"user_uid"_s).eq(u"group_id"_s, cleaned(groupId));
    co_return co_await TempiRpc::orNone(u"fetchGroupMemberUserUids"_s, TempiRpc::read(members.rows(), readUserUids));
}

Future<std::optional<QList<TempiDeskTimeExportRow>>> fetchDeskTimeCompatibleExport(std::shared_ptr<TempiApi> api,
                                                                                   ExportQuery query) {
    const auto answer = TempiRpc::call(api, u"rpc_desktime_compatible_export"_s,
                                       {{"p_start", query.start},
                                        {"p_end", query.end},
                                        {"p_user_uid", cleaned(query.userUid)},
                                        {"p_group_id", cleaned(query.groupId)}});
    return TempiRpc::orNone(u"fetchDeskTimeCompatibleExport"_s,
                            TempiRpc::rows(answer, TempiDeskTimeExportRow::fromMap));
}

Future<QList<TempiFiveMinuteBucket>> fetchFiveMinuteBuckets(std::shared_ptr<TempiApi> api, DayQuery query) {
    const auto answer = TempiRpc::call(api, u"rpc_member_5min_buckets_r17p"_s, parametersOf(query));
    return TempiRpc::logged(u"fetchFiveMinuteBuckets"_s, TempiRpc::readInBackground(answer, readNetBuckets),
                            TempiRpc::Log::kindOnly);
}

// Sends the parameters of the unfiltered read plus the platform, and holds the answer to the same
// net check.
Future<QList<TempiFiveMinuteBucket>> fetchPlatformFiveMinuteBuckets(std::shared_ptr<TempiApi> api, DayQuery query,
                                                                    TempiAgentPlatformFilter platform) {
    const auto answer =
        TempiRpc::callWithNulls(api, u"rpc_member_platform_5min_buckets_r21c"_s,
                                parametersOf(query).set("p_platform", tempiAgentPlatformName(platform)));
    return TempiRpc::readInBackground(answer, readNetBuckets);
}

Future<bool> upsertProductivityClassification(std::shared_ptr<TempiApi> api, Classification change) {
    const auto answer = TempiRpc::call(api, u"rpc_upsert_productivity_classification_r17s"_s,
                                       {{"p_workspace_id", cleaned(change.workspaceId)},
                                        {"p_entry_type", change.entryType},
                                        {"p_entry_value", change.entryValue},
                                        {"p_productivity", change.productivity},
                                        {"p_scope", change.scope}});
    // The answer's content is not read: one returned row or more means saved, an empty list means
    // not saved.
    const auto saved =
        TempiRpc::read(answer, [](const Json& rows) { return !TempiApiJson::ensureList(rows).isEmpty(); });
    return TempiRpc::orEmpty(u"upsertProductivityClassification"_s, saved, TempiRpc::Log::kindOnly);
}

} // namespace TempiActivityApi

namespace TempiActivitySnapshotApi {
namespace {

constexpr int kTopEntries = 12;
constexpr int kRecentRows = 32;
// An answer with another cache version is refused outright, so this number has to change together
// with the backend's.
constexpr int kCacheVersion = 1;

// The answer must repeat the workspace, the zone and both ends of the period that were sent. Times
// are compared as instants, so their spelling may differ, and a missing one matches nothing. The
// computation time just has to be readable. An empty list passes; a null or absent one does not.
bool answers(const Json& snapshot, const JsonObject& sent) {
    return snapshot["workspace_id"].text() == sent["p_workspace_id"].text() &&
           snapshot["timezone"].text() == sent["p_timezone"].text() &&
           snapshot["start_at"].optInstant() == sent["p_start"].asInstant() &&
           snapshot["end_at"].optInstant() == sent["p_end"].asInstant() && snapshot["cache_computed_at"].optInstant() &&
           snapshot["cache_version"] == kCacheVersion &&
           std::ranges::all_of(std::array{"apps", "domains", "urls", "recent_rows"},
                               [&](const char* list) { return snapshot[list].isArray(); });
}

// The lists differ in the column that holds the name. Entries without a name are dropped, so fewer
// than 12 may be left.
QList<TempiTopEntry> readTopList(const Json& rows, const char* nameColumn) {
    auto entries = rows.rows([&](const Json& row) { return TempiTopEntry::fromMap(row, nameColumn); });
    entries.removeIf([](const TempiTopEntry& entry) { return entry.name.isEmpty(); });
    return entries;
}

} // namespace

Future<TempiActivitySnapshot> fetchCachedActivitySnapshot(std::shared_ptr<TempiApi> api, Query query) {
    const auto users = TempiApiJson::normalizeUserUids(query.userUids);
    // Thrown before anything is sent. A period whose start and end are equal is accepted.
    if (isBlank(query.workspaceId) || query.end < query.start || TempiApiJson::matchesNobody(users)) {
        throw FormatError(u"Invalid activity snapshot scope."_s);
    }
    // Kept in a variable because answers() compares the reply with exactly what was sent. The
    // fields of start and end are read as clock time in the query's zone: 09:00 in a zone one hour
    // ahead of UTC is sent as 08:00 UTC.
    const JsonObject parameters{{"p_workspace_id", cleaned(query.workspaceId)},
                                {"p_start", tempiWallClockToUtc(query.start.fields(), query.timezone)},
                                {"p_end", tempiWallClockToUtc(query.end.fields(), query.timezone)},
                                {"p_timezone", query.timezone},
                                {"p_user_uids", users},
                                {"p_limit", kTopEntries},
                                {"p_recent_limit", kRecentRows}};
    const Json snapshot =
        TempiApiJson::ensureMap(co_await TempiRpc::call(api, u"rpc_activity_snapshot_cached_r33a"_s, parameters));
    if (!answers(snapshot, parameters)) throw FormatError(u"Invalid cached activity snapshot."_s);
    co_return {.apps = readTopList(snapshot["apps"], "app_name"),
               .domains = readTopList(snapshot["domains"], "domain"),
               .urls = readTopList(snapshot["urls"], "page_url"),
               .recentRows = snapshot["recent_rows"].rows(TempiActivityRow::fromMap)};
}

} // namespace TempiActivitySnapshotApi
} // namespace tempi
