// The month's payroll statistics of a team for the bonus page: each member's salary by note, bonuses, sanctions and
// net amount. A manager without a comparison team gets the shared month payroll; otherwise they come from the team
// ranking, read whole, page by page, and refused whole when the team or the account changes meanwhile.
#pragma once

#include "data/api/tempi_bonus_api.h"
#include "data/api/tempi_team_performance_api.h"
#include "domain/pay/tempi_payroll.h"
#include "viewmodel/page_cache/tempi_page_data_cache.h"

namespace tempi {

/// A member's payroll line as the ranking gives it.
TempiStatTeamRow tempiStatTeamRowFromRanking(const TempiTeamPerformanceRow& row);

struct TempiTeamBonusQuery {
    std::shared_ptr<TempiApi> api;
    bool canManage = false;
    /// Any of its days.
    QDate month;
    OptionalText teamId;
    QString timezone;
    OptionalText userUid;
    QString workspaceId;
};
/// FormatErrors: "The team changed during the payroll read.", "Duplicate member in team payroll.".
Future<TempiStatTeamResult> tempiTeamBonusPreview(TempiTeamBonusQuery query);

struct TempiBonusTabQuery {
    std::shared_ptr<TempiPageDataCache> pageCache;
    bool force = false;
    bool canManage = false;
    QDate month;
    std::shared_ptr<TempiApi> api;
    TempiScopedCacheKey cacheKey;
    OptionalText comparisonTeamId;
    QString timezone;
    QString workspaceId;
};
/// The shared month payroll, kept in `pageCache`, for a manager who chose no team; the team's ranking otherwise.
/// A FormatError "Payroll actor scope changed." when the key is another actor's or another workspace's.
Future<TempiStatTeamResult> tempiBonusTabPreview(TempiBonusTabQuery query);

struct TempiBonusPanel {
    TempiBonusSettings settings;
    TempiStatTeamResult statTeam;
};
/// The settings and the statistics together, both of the key's actor and workspace. The time zone is the key's.
Future<TempiBonusPanel> tempiReadBonusPanel(TempiBonusTabQuery query);

} // namespace tempi
