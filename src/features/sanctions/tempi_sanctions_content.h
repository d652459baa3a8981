// The body of the sanctions page: its header of filters and actions, the table and the list of the visible rows, or
// why there are none.
#pragma once

#include "core/errors.h"
#include "features/sanctions/tempi_sanctions_views.h"
#include "viewmodel/tempi_sanctions_view_controller.h"

namespace tempi {

struct TempiSanctionsSectionSelector {
    TempiSanctionsSection section = TempiSanctionsSection::sanctions;
    Callback<TempiSanctionsSection> onChanged;

    View build(Context) const;
};

struct TempiSanctionsHeader {
    TempiSanctionsSection section = TempiSanctionsSection::sanctions;
    QString status;
    QString type;
    QString query;
    TempiSanctionsView mode = TempiSanctionsView::byAgent;
    /// Tells one stored query from another, so that the search starts again from it.
    QString scopeKey;
    bool busy = false;
    bool canEdit = false;
    Callback<TempiSanctionsViewChange> onChanged;
    Callback<> onRefresh;
    Callback<> onRecompute;
    Callback<> onAdd;

    View build(Context context) const;
};

struct TempiSanctionsContent {
    TempiSanctionsHeader header;
    /// After the filters of the page.
    TempiSanctionRows rows;
    std::optional<TempiSanctionsResult> ledger;
    bool initialLoading = false;
    bool refreshing = false;
    std::optional<Failure> error;
    QList<TempiAgentProfile> agents;
    std::optional<QSet<QString>> memberIds;
    TempiMatrixPlace place;
    TempiSanctionAction onAction;

    View build(Context) const;
};

} // namespace tempi
