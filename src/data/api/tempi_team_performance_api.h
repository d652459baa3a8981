// One team's ranking for a month, page by page. It may hold pay, so an answer that discloses too much is refused whole.
#pragma once

#include "core/text.h"
#include "data/tempi_api.h"

#include <QHash>

namespace tempi {

struct TempiTeamPerformanceRow {
    QString agentProfileId;
    /// None for a profile without an account.
    OptionalText userUid;
    QString displayLabel;
    bool isSelf = false;
    bool amountsVisible = false;
    /// By the answer's keys. Only "sales_total_fcfa" can be there without a value: disclosed, but not known.
    QHash<QString, std::optional<double>> metrics;

    bool operator==(const TempiTeamPerformanceRow&) const = default;
};

struct TempiTeamPerformancePage {
    struct Team {
        QString id;
        QString name;

        bool operator==(const Team&) const = default;
    };

    QList<Team> teams;
    /// None when there is no team.
    OptionalText selectedTeamId;
    QList<TempiTeamPerformanceRow> rows;
    int totalRows = 0;
    /// None on the last page.
    std::optional<int> nextOffset;
    /// Changes with the team's membership; pages of different revisions do not belong together.
    QString scopeRevision;

    bool operator==(const TempiTeamPerformancePage&) const = default;
};

namespace TempiTeamPerformanceApi {

struct TeamQuery {
    QString workspaceId;
    /// Any of its days.
    QDate month;
    QString timezone;
    OptionalText teamId;
    OptionalText userUid;
    int offset = 0;
    /// 0 asks only for the teams, the total and the scope revision.
    int limit = 100;
    bool canViewTeamAmounts = false;
};

/// A StateError when nobody is signed in or the account changes meanwhile; a FormatError for a page that does not hold.
Future<TempiTeamPerformancePage> readTeamPerformance(std::shared_ptr<TempiApi> api, TeamQuery query);

} // namespace TempiTeamPerformanceApi
} // namespace tempi
