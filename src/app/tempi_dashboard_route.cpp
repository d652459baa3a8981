#include "app/tempi_dashboard_route.h"

#include "ui/kit/kit.h"

namespace tempi {

View TempiDashboardRoute::build(Context) const {
    return EmptyState{.title = TempiRouteMap::resolve(routeUri).tabTitle,
                      .text = u"Cette page n’est pas encore disponible."_s,
                      .icon = Icons::dashboard};
}

} // namespace tempi
