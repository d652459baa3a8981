// The "Productivité" section: how the classified time divides, and each member's totals.
#pragma once

#include "domain/activity/tempi_admin_overview.h"
#include "domain/activity/tempi_member_performance_row.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiProductivityPanel {
    TempiAdminOverview overview;
    QList<TempiMemberPerformanceRow> rows;
    bool loading = false;
    bool calculationPending = false;
    /// The unmasked name of a user.
    std::function<QString(const QString& userUid)> displayName;

    View build(Context context) const;
};

} // namespace tempi
