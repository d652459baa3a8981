// The team ranking of the performance section: for the month, the members of a team ranked by their monthly note with
// their times and pay, a hundred to a page. It reloads when the server says that the team's membership or the rights
// changed, and does nothing while it is hidden or the window is minimised. Owners switch to the detailed table.
#pragma once

#include "data/api/tempi_team_performance_api.h"
#include "ui/view/state.h"

namespace tempi {

struct TempiTeamPageRequest {
    OptionalText teamId;
    OptionalText userUid;
    int offset = 0;
    /// 0 asks only for the scope.
    int limit = 100;
};

using TempiTeamPageReader = std::function<Future<TempiTeamPerformancePage>(TempiTeamPageRequest)>;

struct TempiTeamPerformancePanel {
    /// A new key starts a new ranking: another scope, actor, team or member.
    QString key;
    TempiTeamPageReader readPage;
    QString signedInUserUid;
    QDate monthStart;
    /// The team chosen in the shell, which then cannot be changed here.
    OptionalText teamFilter;
    /// None when the viewer sees everybody; then "Mon rang" is offered.
    OptionalText userFilter;
    /// The monthly table; none for a collaborator who only tracks time.
    View detailedPanel;

    static std::shared_ptr<ViewState> createState();
};

/// One member's figure as the ranking writes it.
QString tempiTeamPerformanceCellText(const QString& key, const TempiTeamPerformanceRow& row, bool masked);

struct TempiTeamPerformanceTable {
    QList<TempiTeamPerformanceRow> rows;

    View build(Context context) const;
};

struct TempiTeamPerformancePager {
    int offset = 0;
    TempiTeamPerformancePage page;
    Callback<int> onOffset;

    View build(Context) const;
};

} // namespace tempi
