// A month's payroll of a workspace, one line per agent, from the month's performance, its sanctions ledger and its
// recall bonuses.
#pragma once

#include "data/tempi_api.h"
#include "domain/pay/tempi_payroll.h"

namespace tempi {

struct TempiPayrollPreviewRequest {
    /// Any of its days.
    QDate month;
    /// One member's user id, or none for every one.
    OptionalText memberFilter;
    QString timezone;
    QString workspaceId;
    /// Else the payroll holds the viewer's own line alone.
    bool seesEveryonesPay = false;
};

/// Fails as the monthly performance does, or with a FormatError when a source answers for another workspace or its
/// figures do not fit. A ledger that cannot be read leaves the agents without sanctions, and so without a net.
Future<TempiStatTeamResult> tempiLoadPayrollPreview(std::shared_ptr<TempiApi> api, TempiPayrollPreviewRequest request);

} // namespace tempi
