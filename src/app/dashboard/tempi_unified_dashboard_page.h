// The page of every dashboard route. It owns the view model, the page cache and the selection for one visit.
#pragma once

#include "core/uri.h"
#include "domain/workspace/tempi_unified_section.h"
#include "ui/view/view.h"

namespace tempi {

/// Offers its `std::shared_ptr<AdminTempiroVm>` to every view of the dashboard.
struct TempiUnifiedDashboardPage {
    QString name = u"tempi-dashboard"_s;
    TempiUnifiedSection initialSection = TempiUnifiedSection::overview;
    /// An owner starts on their own figures.
    bool defaultsToOwnMember = false;
    /// What the page was opened with. Its query may name a workspace, a member, a period…
    Uri routeUri;

    static TempiUnifiedDashboardPage forRoute(const Uri& routeUri);
    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
