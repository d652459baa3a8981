#include "app/tempi_product_links.h"

#include "access/tempi_outgoing_sso.h"
#include "access/tempi_route_map.h"
#include "platform/deployment.h"

namespace tempi {
namespace {

/// The export route, with the context, as the dashboard's fragment route would carry it.
OptionalText exportRoute(const TempiOutgoingSsoRequest& request, const QString& path) {
    const auto route = TempiRouteMap::routeOf(request.attachTo(Uri().withFragment(path)));
    return route ? OptionalText(route->toString()) : std::nullopt;
}

} // namespace

QList<TempiNativeProductLink> tempiNativeProductLinks(const OptionalText& scopeWorkspaceId,
                                                      const OptionalText& currentUserId) {
    const auto request = TempiOutgoingSsoRequest::forSelection(
        scopeWorkspaceId, TempiOutgoingSsoSelection::current().value(), currentUserId);
    QList<TempiNativeProductLink> links;
    if (request) {
        if (deployment().remindoHost)
            links.append({u"Remindo"_s, exportRoute(*request, u"/auth/remindo/export"_s), std::nullopt});
        if (deployment().crewpodHost)
            links.append({u"Crewpod"_s, exportRoute(*request, u"/auth/crewpod/export"_s), std::nullopt});
    }
    const OptionalText workspace = request ? request->workspaceId : std::nullopt;
    if (const auto start = TempiShiporaNavigation::startFor({workspace, TempiOutgoingSsoRequest::id(currentUserId)}))
        links.append({u"Shipora"_s, std::nullopt, start});
    return links;
}

} // namespace tempi
