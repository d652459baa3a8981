// The read-only views of the sanctions page: the table by agent with its strip of figures, and the lists by agent and
// by day, all of the rows that the page has already filtered.
#pragma once

#include <QSet>

#include "domain/pay/tempi_sanctions.h"
#include "domain/people/tempi_agent_profile.h"
#include "ui/kit/tempi_matrix_table.h"

namespace tempi {

using TempiSanctionRows = std::shared_ptr<const QList<TempiAttendanceSanction>>;
using TempiSanctionAction = Callback<TempiAttendanceSanction>;

struct TempiSanctionKpis {
    TempiSanctionRows rows;

    View build(Context) const;
};

struct TempiSanctionsSummaryTable {
    TempiSanctionRows rows;
    QList<TempiAgentProfile> agents;
    std::optional<QSet<QString>> memberIds;
    QString query;
    View kpis;
    TempiMatrixPlace place;

    View build(Context context) const;
};

/// One card for each agent, collapsed at first; builds only the cards in sight.
struct TempiSanctionsByAgent {
    TempiSanctionRows rows;
    bool canEdit = false;
    TempiSanctionAction onAction;

    static std::shared_ptr<ViewState> createState();
};

/// Builds only the days in sight.
struct TempiSanctionsDailyHistory {
    TempiSanctionRows rows;
    bool canEdit = false;
    TempiSanctionAction onAction;

    View build(Context context) const;
};

/// "HH:mm" on the local clock, "--" for none.
QString tempiSanctionClock(const std::optional<Instant>& instant);

} // namespace tempi
