/*
 * Builds the bonus page's payroll statistics by one of two routes and joins them to the bonus
 * settings. The panel read checks the actor, asks for settings and statistics before awaiting
 * either, and checks again when both have come. A manager without a team gets the shared payroll;
 * the other route walks the ranking's pages, turning visible rows into payroll lines. A check that
 * fails throws, so the ranking route never hands back a partial list.
 */
#include "viewmodel/tempi_team_bonus_preview.h"

#include "core/date_time.h"
#include "core/numbers.h"
#include "viewmodel/tempi_payroll_read.h"

namespace tempi {
namespace {

const QString kActorChanged = u"Payroll actor scope changed."_s;

OptionalText signedIn(const std::shared_ptr<TempiApi>& api) {
    return api->client->userId();
}

// The signed-in user is read afresh at each call, so calling this again after a wait catches a
// change of account. With nobody signed in, or with an empty workspace id, it is false whatever
// the key holds.
bool sameActor(const TempiBonusTabQuery& query) {
    const auto user = signedIn(query.api);
    return user && *user == query.cacheKey.actorUid && !query.workspaceId.isEmpty() &&
           query.workspaceId == query.cacheKey.workspaceId;
}

double valueOr(const TempiTeamPerformanceRow& row, const char* key, double fallback) {
    return row.metrics.value(QString::fromLatin1(key)).value_or(fallback);
}

std::optional<double> metric(const TempiTeamPerformanceRow& row, const char* key) {
    return row.metrics.value(QString::fromLatin1(key));
}

} // namespace

// Optional amounts stay empty when the ranking lacks them, while plain numbers fall back to 0. The
// recall bonus is a plain number, so its flag tells the two zeros apart: a metric of 5000 gives
// 5000 and complete, a missing or valueless one gives 0 and incomplete.
TempiStatTeamRow tempiStatTeamRowFromRanking(const TempiTeamPerformanceRow& row) {
    const auto recalls = row.metrics.find(u"recalls_bonus_fcfa"_s);
    const bool recallsKnown = recalls != row.metrics.end() && recalls->has_value();
    return {.agentProfileId = row.agentProfileId,
            .displayLabel = row.displayLabel,
            .salesTotalFcfa = valueOr(row, "sales_total_fcfa", 0),
            .salesBonusFcfa = metric(row, "sales_bonus_fcfa"),
            .performanceBonusFcfa = metric(row, "performance_bonus_fcfa"),
            .savBonusFcfa = 0,
            .recallBonusFcfa = recallsKnown ? **recalls : 0,
            .recallBonusComplete = recallsKnown,
            .sanctionsFcfa = metric(row, "sanctions_fcfa"),
            .rank = int(truncateToInt64(valueOr(row, "rank", 0))),
            .salaryNoteFcfa = metric(row, "salary_by_note_fcfa"),
            .netFcfa = metric(row, "net_fcfa")};
}

Future<TempiStatTeamResult> tempiTeamBonusPreview(TempiTeamBonusQuery query) {
    // Taken before the first read, as the account that each page is compared with.
    const OptionalText viewer = signedIn(query.api);
    QList<TempiStatTeamRow> rows;
    QSet<QString> seen;
    std::optional<int> offset = 0;
    std::optional<QString> revision;
    OptionalText team = query.teamId;
    bool salesVisible = query.canManage;
    while (offset) {
        const TempiTeamPerformancePage page =
            co_await TempiTeamPerformanceApi::readTeamPerformance(query.api, {.workspaceId = query.workspaceId,
                                                                              .month = query.month,
                                                                              .timezone = query.timezone,
                                                                              .teamId = team,
                                                                              .userUid = query.userUid,
                                                                              .offset = *offset,
                                                                              .limit = 100,
                                                                              .canViewTeamAmounts = query.canManage});
        // Checked after each page and before its rows are used. The first page has no revision to
        // match; if the pages carry revisions a, a and b, the third one throws and the rows
        // gathered so far are lost with it.
        if (!viewer || signedIn(query.api) != viewer || (revision && *revision != page.scopeRevision))
            throw FormatError(u"The team changed during the payroll read."_s);
        revision = page.scopeRevision;
        // Without a requested team, the first page is asked for with none, and the team it
        // selected is sent with the following requests, so that the paging stays on one team.
        if (!query.teamId) team = page.selectedTeamId;
        for (const TempiTeamPerformanceRow& row : page.rows) {
            // Tested before the visibility filter, so a member whose amounts are hidden also stops
            // the read when listed twice.
            if (seen.contains(row.agentProfileId)) throw FormatError(u"Duplicate member in team payroll."_s);
            seen.insert(row.agentProfileId);
            if (!row.amountsVisible) continue;
            // One visible row without the sales metric turns this off for the whole result. Only
            // the key's presence counts, not whether it has a value.
            salesVisible = salesVisible && row.metrics.contains(u"sales_total_fcfa"_s);
            rows.append(tempiStatTeamRowFromRanking(row));
        }
        offset = page.nextOffset;
    }
    // The month may be given as any of its days: 17 March gives a start of 1 March, and the end is
    // worked out from that start.
    const QDate first = startOfMonth(query.month);
    co_return TempiStatTeamResult{.workspaceId = query.workspaceId,
                                  .start = first,
                                  .end = endOfMonth(first),
                                  .salesVisible = salesVisible && !rows.isEmpty(),
                                  .rows = rows};
}

Future<TempiStatTeamResult> tempiBonusTabPreview(TempiBonusTabQuery query) {
    const OptionalText team = cleaned(query.comparisonTeamId.value_or(QString()));
    if (query.canManage && !team)
        co_return co_await tempiSharedPayrollPreview({.cache = query.pageCache,
                                                      .force = query.force,
                                                      .month = query.month,
                                                      .api = query.api,
                                                      .baseKey = query.cacheKey,
                                                      .timezone = query.timezone,
                                                      .workspaceId = query.workspaceId,
                                                      .seesEveryonesPay = query.canManage});
    if (!sameActor(query)) throw FormatError(kActorChanged);
    // The member filter comes from the cache key's subject scope, so the rows are narrowed to the
    // subject that the key names.
    const OptionalText user = tempiPayrollMemberFilter(query.cacheKey.subjectScope);
    co_return co_await tempiTeamBonusPreview({.api = query.api,
                                              .canManage = query.canManage,
                                              .month = query.month,
                                              .teamId = team,
                                              .timezone = query.timezone,
                                              .userUid = user,
                                              .workspaceId = query.workspaceId});
}

Future<TempiBonusPanel> tempiReadBonusPanel(TempiBonusTabQuery query) {
    if (!sameActor(query)) throw FormatError(kActorChanged);
    // Set before the query is copied into the statistics call, so that the key's zone replaces
    // whatever the caller passed.
    query.timezone = query.cacheKey.timezone;
    const auto settings = TempiBonusRepository::fetchBonusSettings(query.api, query.workspaceId);
    const auto statTeam = tempiBonusTabPreview(query);
    const auto found = co_await settings;
    TempiStatTeamResult stats = co_await statTeam;
    // The account may have changed during the two waits. Missing settings, or those of another
    // workspace, end in the same error.
    if (!sameActor(query) || !found || found->workspaceId != query.workspaceId) throw FormatError(kActorChanged);
    co_return TempiBonusPanel{*found, std::move(stats)};
}

} // namespace tempi
