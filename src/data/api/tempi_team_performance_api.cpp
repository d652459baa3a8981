#include "data/api/tempi_team_performance_api.h"

#include "core/numbers.h"
#include "data/api/tempi_rpc.h"
#include "domain/pay/tempi_pay_visibility.h"

#include <algorithm>
#include <cmath>

namespace tempi::TempiTeamPerformanceApi {
namespace {

using Page = TempiTeamPerformancePage;
using Row = TempiTeamPerformanceRow;

constexpr auto kPageLimit = 45s;
constexpr auto kProbeLimit = 12s;
constexpr double kNetTolerance = 0.01;
constexpr auto kSalesTotal = "sales_total_fcfa";

enum class Metric { rank, measure, amount, turnover };

constexpr std::pair<const char*, Metric> kMetrics[] = {
    {"rank", Metric::rank},
    {"note", Metric::measure},
    {"efficiency_percent", Metric::measure},
    {"productive_seconds", Metric::measure},
    {"expected_seconds", Metric::measure},
    {"salary_reference_fcfa", Metric::amount},
    {"salary_by_note_fcfa", Metric::amount},
    {"salary_saved_fcfa", Metric::amount},
    {"sales_bonus_fcfa", Metric::amount},
    {"performance_bonus_fcfa", Metric::amount},
    {"recalls_bonus_fcfa", Metric::amount},
    {"sanctions_fcfa", Metric::amount},
    {"net_fcfa", Metric::amount},
    {kSalesTotal, Metric::turnover},
};

constexpr std::pair<const char*, int> kNetTerms[] = {{"salary_by_note_fcfa", +1},
                                                     {"sales_bonus_fcfa", +1},
                                                     {"performance_bonus_fcfa", +1},
                                                     {"recalls_bonus_fcfa", +1},
                                                     {"sanctions_fcfa", -1}};

void require(bool holds, const char* message) {
    if (!holds) throw FormatError(QString::fromLatin1(message));
}

bool isAllowed(Metric metric, double value, bool amountsVisible) {
    switch (metric) {
    case Metric::rank: return value >= 1 && isWhole(value);
    case Metric::measure: return value >= 0;
    case Metric::amount: return value >= 0 && amountsVisible;
    case Metric::turnover: return true;
    }
    return false;
}

bool netAddsUp(const Json& row) {
    if (row["net_fcfa"].isNull()) return true;
    double net = 0;
    for (const auto& [key, sign] : kNetTerms) {
        if (row[key].isNull()) return false;
        net += sign * row[key].real();
    }
    return std::abs(row["net_fcfa"].real() - std::max(0.0, net)) <= kNetTolerance;
}

Row readRow(const Json& json, const QString& actor, bool canViewTeamAmounts) {
    require(json.isObject(), "Invalid Performance row.");
    const Json& userUid = json["user_uid"];
    const bool isSelf = userUid == actor;
    require(!actor.isEmpty() && nonEmpty(json["agent_profile_id"].ifString()) && json["display_label"].isString() &&
                (userUid.isNull() || userUid.isString()) && json["is_self"].ifBool() == isSelf,
            "Invalid team Performance identity.");
    require(canViewTeamAmounts || !json.contains(kSalesTotal), "Unexpected team turnover disclosure.");

    Row row{.agentProfileId = json["agent_profile_id"].asString(),
            .userUid = userUid.ifString(),
            .displayLabel = json["display_label"].asString(),
            .isSelf = isSelf,
            .amountsVisible = TempiPayViewer{actor, canViewTeamAmounts}.maySeePayOf(userUid.ifString())};
    for (const auto& [key, metric] : kMetrics) {
        const auto value = json[key].ifNumber();
        require(value ? isAllowed(metric, *value, row.amountsVisible) : json[key].isNull(),
                "Invalid team Performance metric.");
        if (value || (metric == Metric::turnover && json.contains(key)))
            row.metrics.insert(QString::fromLatin1(key), value);
    }
    require(netAddsUp(json), "Inconsistent Performance net amount.");
    return row;
}

QList<Row> readRows(const Json& items, const TeamQuery& query, const QString& actor) {
    QList<Row> rows;
    QSet<QString> seen;
    for (const Json& item : items.items()) {
        const Row& row = rows.emplace_back(readRow(item, actor, query.canViewTeamAmounts));
        require(!seen.contains(row.agentProfileId) && (!query.userUid || row.userUid == query.userUid),
                "Unexpected Performance member.");
        seen.insert(row.agentProfileId);
    }
    return rows;
}

bool listsTeam(const QList<Page::Team>& teams, const Json& id) {
    return std::ranges::any_of(teams, [&](const Page::Team& team) { return id == team.id; });
}

QList<Page::Team> readTeams(const Json& items) {
    QList<Page::Team> teams;
    for (const Json& item : items.items()) {
        require(item["id"].isString() && item["name"].isString() && !listsTeam(teams, item["id"]),
                "Invalid Performance team.");
        teams.append({item["id"].asString(), item["name"].asString()});
    }
    return teams;
}

bool answersQuery(const Json& answer, const TeamQuery& query) {
    return answer["workspace_id"] == query.workspaceId && answer["month"] == startOfMonth(query.month) &&
           answer["timezone"] == query.timezone && answer["teams"].isArray() && answer["rows"].isArray() &&
           answer["total_rows"].isInteger() && answer["offset"] == query.offset &&
           nonEmpty(answer["scope_revision"].ifString());
}

bool pagingHolds(const Json& next, qsizetype count, int total, const TeamQuery& query) {
    const qint64 end = query.offset + count;
    if (total < 0 || count > query.limit || (count > 0 && end > total)) return false;
    return next.isNull() ? query.limit == 0 || end >= total : next.ifInteger() == end && count > 0 && end < total;
}

Page readPage(const Json& answer, const TeamQuery& query, const QString& actor) {
    require(answersQuery(answer, query), "Invalid team Performance scope.");
    const Json& teamId = answer["team_id"];
    Page page{.teams = readTeams(answer["teams"]),
              .selectedTeamId = teamId.ifString(),
              .totalRows = answer["total_rows"].integer(),
              .nextOffset = answer["next_offset"].optInteger(),
              .scopeRevision = answer["scope_revision"].asString()};
    require((!query.teamId || page.selectedTeamId == query.teamId) &&
                (page.teams.isEmpty() ? teamId.isNull() && page.totalRows == 0 : listsTeam(page.teams, teamId)),
            "Invalid selected Performance team.");
    page.rows = readRows(answer["rows"], query, actor);
    require(pagingHolds(answer["next_offset"], page.rows.size(), page.totalRows, query), "Invalid Performance page.");
    return page;
}

} // namespace

Future<TempiTeamPerformancePage> readTeamPerformance(std::shared_ptr<TempiApi> api, TeamQuery query) {
    const OptionalText actor = api->client->userId();
    if (!actor) throw StateError(u"A signed-in employee is required."_s);
    Json answer = co_await TempiRpc::Schema(api).rpc(u"rpc_team_performance_month_v1"_s,
                                                     {{"p_workspace_id", query.workspaceId},
                                                      {"p_month", startOfMonth(query.month)},
                                                      {"p_timezone", query.timezone},
                                                      {"p_team_id", query.teamId},
                                                      {"p_user_uid", query.userUid},
                                                      {"p_offset", query.offset},
                                                      {"p_limit", query.limit}},
                                                     query.limit == 0 ? kProbeLimit : kPageLimit);
    if (api->client->userId() != actor) throw StateError(u"Performance session changed."_s);
    // A page of a hundred members is read in the thread pool, where its answer is freed too, as it would otherwise
    // lengthen the frame in which the ranking appears; a page read for a session that ended meanwhile is dropped.
    TempiTeamPerformancePage page = co_await TempiRpc::readInBackground(
        Future<Json>::ready(std::exchange(answer, Json())),
        [query, viewer = *actor](const Json& read) { return readPage(read, query, viewer); });
    if (api->client->userId() != actor) throw StateError(u"Performance session changed."_s);
    co_return page;
}

} // namespace tempi::TempiTeamPerformanceApi
