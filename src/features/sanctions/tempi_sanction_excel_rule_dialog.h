// The dialog that changes the figure of one rule of the spreadsheet scale, and its write.
#pragma once

#include "data/tempi_api.h"
#include "domain/pay/tempi_sanctions.h"
#include "ui/view/view.h"

namespace tempi {

/// Sends the rule's new figure from inside a dialog, which stays open and busy until it is applied; `onChanged`
/// follows a save, and a dismissal after a write that was not confirmed.
Future<> tempiEditExcelSanctionRule(Context context, TempiSanctionRule rule, std::shared_ptr<TempiService> service,
                                    QString workspaceId, Callback<> onChanged);

} // namespace tempi
