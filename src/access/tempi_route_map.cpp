/*
 * Finds the entry of a fixed route table that a text or an address stands for. Both forms of
 * resolve() end in a search of definitions() for the lower-cased path that routeOf() picks, and
 * give kNotFound when nothing matches. startRoute() vets the link the application starts with and
 * returns a path with its query; it does not look that up, so an unknown path still has to go
 * through resolve().
 */
#include "access/tempi_route_map.h"

#include "access/corvana_sso_handoff.h"
#include "platform/deployment.h"

namespace tempi::TempiRouteMap {
namespace {

using Key = TempiRouteKey;

const TempiRouteDefinition kNotFound{Key::notFound, u"/not-found"_s, u"Page introuvable"_s};

// Built at the first call and kept, so the references that resolve() returns stay valid. Paths and
// aliases must be in lower case, since only the address is lowered before they are compared.
const QList<TempiRouteDefinition>& definitions() {
    static const QList<TempiRouteDefinition> kDefinitions{
        {Key::my, kHomePath, u"Mon Tempiro"_s, true, {u"/tempiro/my"_s, u"/"_s}},
        {Key::planning, u"/planning"_s, u"Planning"_s, true},
        {Key::admin, u"/admin"_s, u"Administration"_s, true},
        {Key::productivity, u"/productivity"_s, u"Productivité"_s, true},
        {Key::reports, u"/reports"_s, u"Rapports"_s, true},
        {Key::agents, u"/agents"_s, u"Agents"_s, true},
        {Key::sanctions, u"/sanctions"_s, u"Sanctions"_s, true},
        {Key::downloads, u"/downloads"_s, u"Téléchargements"_s, true},
        {Key::account, kAccountPath, u"Mon compte"_s},
        {Key::accountCallback, u"/account/callback"_s, u"Mon compte"_s},
        {Key::ssoCallback, u"/auth/sso/callback"_s, u"Connexion"_s, false, {u"/auth/callback"_s}},
        {Key::remindoExport, u"/auth/remindo/export"_s, u"Ouverture de Remindo"_s},
        {Key::crewpodExport, u"/auth/crewpod/export"_s, u"Ouverture de Crewpod"_s},
        {Key::shiporaExport, u"/auth/shipora/export"_s, u"Ouverture de Shipora"_s},
        {Key::logout, u"/auth/logout"_s, u"Déconnexion"_s, false, {u"/logout"_s}},
        {Key::agentConnect, u"/agent/connect"_s, u"Connexion à l’agent"_s, false, {u"/tempi/agent/connect"_s}},
        {Key::agentLogin, u"/agent/login"_s, u"Connexion à l’agent"_s, false, {u"/tempi/agent/login"_s}},
    };
    return kDefinitions;
}

} // namespace

const TempiRouteDefinition& resolve(const QString& nameOrAddress) {
    const auto address = Uri::tryParse(nameOrAddress.trimmed());
    return address ? resolve(*address) : kNotFound;
}

const TempiRouteDefinition& resolve(const Uri& address) {
    const auto route = routeOf(address);
    if (!route) return kNotFound;
    const QString path = route->path().toLower();
    for (const TempiRouteDefinition& definition : definitions())
        if (definition.path == path || definition.aliases.contains(path)) return definition;
    return kNotFound;
}

std::optional<Uri> routeOf(const Uri& address) {
    // "/x#/planning?a=1" gives "/planning?a=1", while "/planning#top" gives "/planning".
    return Uri::tryParse(address.fragment().startsWith(u'/') ? address.fragment() : address.pathAndQuery());
}

QString startRoute(const std::optional<Uri>& link) {
    if (!link) return kHomePath;
    // A bare "/planning" has neither scheme nor authority and passes; with an authority but no
    // scheme, the https test below refuses it.
    const bool isRoute = !link->hasScheme() && !link->hasAuthority();
    const bool isOnDashboard = link->scheme() == u"https" && link->host() == deployment().dashboardHost;
    const auto route = isRoute || isOnDashboard ? routeOf(*link) : std::nullopt;
    if (!route) return kNotFound.path;
    // A fragment that is no route is dropped: one that bears a credential makes the whole link suspect.
    const bool hidesCredentials = !link->fragment().startsWith(u'/') &&
                                  std::ranges::any_of(UriQuery::parse(link->fragment()).keys(), [](const QString& key) {
                                      return CorvanaSsoHandoff::forbiddenTokenKeys().contains(key.toLower());
                                  });
    if (hidesCredentials) return kNotFound.path;
    // An empty path, as in a link that names only the host, leads home and loses its query.
    return route->path().isEmpty() ? kHomePath : route->pathAndQuery();
}

} // namespace tempi::TempiRouteMap
