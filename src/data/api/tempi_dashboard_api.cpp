#include "data/api/tempi_dashboard_api.h"

#include "core/workers.h"
#include "data/api/tempi_rpc.h"
#include "data/projection/tempi_canonical_daily_overlay.h"
#include "data/projection/tempi_workspace_daily_range.h"
#include "domain/activity/tempi_bucket_row.h"

namespace tempi {

namespace {

/// The longest day, that of the clocks going back.
constexpr double kLongestDaySeconds = 25 * 3600;

/// Its durations are numbers of seconds that a day can hold.
bool hasReadableDurations(const Json& row) {
    return std::ranges::all_of(row.members(), [](const JsonMember& member) {
        return !tempiNamesDuration(member.key) || tempiIsReadableDuration(member.value, kLongestDaySeconds);
    });
}

} // namespace

JsonArray tempiDailyRowsInSelectedPeriod(const JsonArray& rows, DateRange period) {
    if (period.end < period.start) throw ArgumentError(u"Invalid daily summary period"_s);
    JsonArray kept;
    for (const Json& row : rows) {
        const auto day = row["day"].optDate();
        if (!day) throw StateError(u"Invalid daily summary day"_s);
        if (!hasReadableDurations(row)) throw FormatError(u"Unreadable daily summary durations"_s);
        if (period.contains(*day)) kept.append(row);
    }
    return kept;
}

namespace TempiDashboardApi {
namespace {

/// The procedure filters by one member only; several are picked out here.
Future<JsonArray> readRows(std::shared_ptr<TempiApi> api, SummariesQuery query, DateTime start, DateTime end) {
    tempiRequireCurrent(query.isCurrent);
    const QStringList members = query.userUids.value_or(QStringList());
    const Json answer = co_await TempiRpc::callInWorkspace(
        api, {u"rpc_daily_user_summary_range_08b"_s, u"rpc_daily_user_summary_range_15r"_s}, query.workspaceId,
        {{"p_start", start},
         {"p_end", end},
         {"p_user_uid", members.size() == 1 ? Json(members.first()) : Json()},
         {"p_group_id", query.groupId}});
    tempiRequireCurrent(query.isCurrent);

    JsonArray rows = TempiApiJson::ensureList(answer);
    if (members.size() > 1)
        rows.removeIf([wanted = toSet(members)](const Json& row) { return !wanted.contains(row["user_uid"].text()); });
    co_return rows;
}

Future<JsonArray> readPeriod(const std::shared_ptr<TempiApi>& api, const SummariesQuery& query) {
    if (!query.workspaceId) return readRows(api, query, query.start, query.end);
    return tempiReadWorkspaceDailyRange(api->client, {.workspaceId = *query.workspaceId,
                                                      .groupId = query.groupId,
                                                      .userUids = query.userUids,
                                                      .timezone = query.timezone,
                                                      .start = query.start,
                                                      .end = query.end,
                                                      .isCurrent = query.isCurrent,
                                                      .read = std::bind_front(readRows, api, query)});
}

/// By day, then by member. Every row has been through `tempiDailyRowsInSelectedPeriod`, so each has its day and the
/// reading needs no clock: it can run in the thread pool.
QList<TempiDailySummary> summariesByDay(const Json& rows) {
    return sorted(rows.rows(TempiDailySummary::fromMap),
                  [](const TempiDailySummary& summary) { return std::tie(summary.day, summary.userUid); });
}

/// A team's fortnight is some 3,500 rows: they are checked, merged with the canonical figures and decoded in the
/// thread pool, where the merged rows are also freed once decoded. An answer that comes back to another signed-in user
/// than the one who asked is dropped, as one that is no longer wanted.
Future<QList<TempiDailySummary>> readSummaries(std::shared_ptr<TempiApi> api, SummariesQuery query) {
    const OptionalText asker = api->client->userId();
    const DateRange days{query.start.date(), query.end.date()};
    JsonArray read = co_await readPeriod(api, query);
    const JsonArray stored =
        co_await inBackground([read = std::move(read), days] { return tempiDailyRowsInSelectedPeriod(read, days); });
    tempiRequireCurrent(query.isCurrent);
    const TempiDailyOverlay overlay{.workspaceId = query.workspaceId,
                                    .days = days,
                                    .timezone = query.timezone,
                                    .expectedProductivityPolicyFingerprint =
                                        query.expectedProductivityPolicyFingerprint,
                                    .rows = stored,
                                    .isCurrent = query.isCurrent};
    Json rows =
        co_await tempiGuardNetDailyProjection(stored, tempiOverlayCanonicalDailyProductivity(api->client, overlay));
    QList<TempiDailySummary> summaries =
        co_await inBackground([rows = std::move(rows)] { return summariesByDay(rows); });
    if (api->client->userId() != asker) throw TempiProductivityRequestSuperseded();
    co_return summaries;
}

} // namespace

Future<QList<TempiDailySummary>> fetchDailySummaries(std::shared_ptr<TempiApi> api, SummariesQuery query) {
    tempiRequireCurrent(query.isCurrent);
    query.workspaceId = cleaned(query.workspaceId);
    query.groupId = cleaned(query.groupId);
    query.userUids = TempiApiJson::combineUserFilters(query.userUid, query.userUids);
    if (TempiApiJson::matchesNobody(query.userUids)) co_return {};
    try {
        co_return co_await tempiWhileCurrent(readSummaries(api, query), query.isCurrent);
    } catch (...) {
        const Failure failure = Failure::current();
        TempiRpc::log(failure.is<StateError>() ? u"canonical daily projection"_s : u"fetchDailySummaries"_s, failure);
        throw;
    }
}

Future<QList<TempiAttendanceRangeRow>> fetchAttendanceRange(std::shared_ptr<TempiApi> api, AttendanceQuery query) {
    const auto answer =
        TempiRpc::callInWorkspace(api, {u"rpc_attendance_range"_s, u"rpc_attendance_range_15r"_s}, query.workspaceId,
                                  {{"p_start", query.start},
                                   {"p_end", query.end},
                                   {"p_user_uid", cleaned(query.userUid)},
                                   {"p_group_id", cleaned(query.groupId)}});
    return TempiRpc::orEmpty(u"fetchAttendanceRange"_s, TempiRpc::rows(answer, TempiAttendanceRangeRow::fromMap));
}

Future<QList<TempiInputSeriesPoint>> fetchInputSeries(std::shared_ptr<TempiApi> api, InputQuery query) {
    const auto answer =
        TempiRpc::callInWorkspace(api, {u"rpc_input_series"_s, u"rpc_input_series_15r"_s}, query.workspaceId,
                                  {{"p_start", query.start},
                                   {"p_end", query.end},
                                   {"p_grain", tempiAnalyticsGrainName(query.grain)},
                                   {"p_user_uid", cleaned(query.userUid)},
                                   {"p_group_id", cleaned(query.groupId)}});
    return TempiRpc::orEmpty(u"fetchInputSeries"_s, TempiRpc::rows(answer, TempiInputSeriesPoint::fromMap));
}

} // namespace TempiDashboardApi
} // namespace tempi
