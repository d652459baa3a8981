// The strip of a workspace's website rules, through which an owner adds and edits them.
#pragma once

#include "features/website_rules/tempi_website_sanction_menu_config.h"
#include "ui/view/view.h"

namespace tempi {

/// It takes no room, margins included, while it has nothing to show. Give it another key for another workspace or user.
struct TempiWebsiteSanctionRulesPanel {
    QString key;
    TempiWebsiteSanctionMenuConfig config;
    /// A change reads the rules again: one may have been written elsewhere.
    int revision = 0;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
