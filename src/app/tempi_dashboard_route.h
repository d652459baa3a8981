// The page of the dashboard routes. It is built only under an allowed TempiAccessScope, and anew for each visit.
#pragma once

#include "access/tempi_route_map.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiDashboardRoute {
    QString name = u"tempi-dashboard"_s;
    TempiRouteKey routeKey = TempiRouteKey::my;
    /// What the page was opened with.
    Uri routeUri;

    View build(Context context) const;
};

} // namespace tempi
