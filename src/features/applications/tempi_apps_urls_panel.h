// Shows one of the four lists of an activity snapshot.
#pragma once

#include "features/applications/tempi_apps_entries.h"
#include "features/website_rules/tempi_website_sanction_menu_config.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiAppsUrlsPanel {
    TempiActivitySnapshot snapshot;
    TempiIconCatalog iconCatalog;
    TempiAppsPanelMode mode = TempiAppsPanelMode::apps;
    TempiWebsiteSanctionMenuConfig config;
    bool refreshing = false;
    Callback<> onRefresh;
    /// The dashboard's zone, whose clock the recent activity's start times are read on.
    OptionalText timezone;

    View build(Context) const;
};

/// The size an entry's picture is decoded at: its badge's, in the device pixels of the sharpest screen.
QSize tempiAppIconBound();

} // namespace tempi
