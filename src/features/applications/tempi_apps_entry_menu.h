// What can be done with one entry of the lists: classify it, fine it, or open it in the browser.
#pragma once

#include "features/applications/tempi_apps_entries.h"
#include "features/website_rules/tempi_website_sanction_menu_config.h"
#include "ui/view/context.h"

namespace tempi {

/// Ends once the chosen action has. Its remaining steps are skipped when `context` goes.
Future<> showTempiAppsEntryMenu(Context context, TempiTopEntry entry, TempiAppsEntryType type, QPoint position,
                                TempiWebsiteSanctionMenuConfig config);

/// Whether a browser was launched: never for an application, nor while masking is on.
Future<bool> openTempiWebsiteEntry(const TempiTopEntry& entry, TempiAppsEntryType type);

} // namespace tempi
