/*
 * Decides which part of an address may survive a sign-in and builds the address that starts a
 * single sign-on. handoffUri joins the two: it picks the host to return to from the current
 * address, reduces the wanted page through safeNextPath, and puts both into the callback. Routes
 * bearing a credential key are refused whole instead of being trimmed.
 */
#include "access/tempi_auth_urls.h"

#include "access/corvana_sso_handoff.h"
#include "access/tempi_route_map.h"

namespace tempi::TempiAuthUrls {
namespace {

const QString kInvitationKey = u"invitation_id"_s;

Uri withSafeQuery(const Uri& route) {
    if (route.path() == TempiRouteMap::kAccountPath) {
        const OptionalText invitation = invitationIdOf(route);
        return route.withQuery(invitation ? UriQuery{{kInvitationKey, *invitation}} : UriQuery{});
    }
    // An agent route that has a query is moved to "/agent/connect" with agent keys only:
    // "/agent/login?invite=abc&x=1" loses "x". Without a query, "/agent/login" stays where it is.
    const bool linksAgent = !route.query().isEmpty() && isOneOf(route.path(), {u"/agent/login", u"/agent/connect"});
    const UriQuery query = CorvanaSsoHandoff::keptQuery(
        route, [&](const QString& key) { return !linksAgent || agentSignInKeys().contains(key); });
    return (linksAgent ? route.withPath(u"/agent/connect"_s) : route).withQuery(query);
}

} // namespace

const QStringList& forbiddenQueryKeys() {
    // Entries must be in lower case, since hasForbiddenAuthTokens lowers a key before looking it
    // up. Building the list on first use avoids depending on the order in which other files'
    // globals are initialised.
    static const QStringList kKeys =
        CorvanaSsoHandoff::forbiddenTokenKeys() +
        QStringList{u"provider_token"_s, u"provider_refresh_token"_s, u"apikey"_s, u"password"_s};
    return kKeys;
}

const QStringList& agentSignInKeys() {
    // A key added here can pass onto connect routes, and its presence then also makes
    // usesExistingEmployeeAccountLogin answer false.
    static const QStringList kKeys{u"app_scheme"_s,   u"app_version"_s,  u"callback_url"_s,
                                   u"deep_link"_s,    u"device_id"_s,    u"device_identifier"_s,
                                   u"device_nonce"_s, u"invite"_s,       u"loopback"_s,
                                   u"mode"_s,         u"native_app"_s,   u"nonce"_s,
                                   u"platform"_s,     u"redirect_uri"_s, u"return_to"_s,
                                   u"state"_s,        u"workspace_id"_s};
    return kKeys;
}

bool hasForbiddenAuthTokens(const Uri& address) {
    return std::ranges::any_of(address.query().keys(),
                               [](const QString& key) { return forbiddenQueryKeys().contains(key.toLower()); });
}

OptionalText invitationIdOf(const Uri& route) {
    const QStringList ids = route.query().values(kInvitationKey);
    // The same id given twice is still two values, and yields none.
    return ids.size() == 1 && isUuid(ids.first()) ? OptionalText(ids.first()) : std::nullopt;
}

QString safeNextPath(const OptionalText& raw, const QString& fallback) {
    const auto address = isBlank(raw) ? std::nullopt : Uri::tryParse(trimmed(raw));
    const auto route = address ? TempiRouteMap::routeOf(*address) : std::nullopt;
    if (!route || hasForbiddenAuthTokens(*route)) return fallback;
    // An empty path borrows the fallback's path while the route's own query goes on to the filter.
    // A relative path such as "my" gives the fallback, which is returned as it stands, unfiltered.
    const Uri next = route->path().isEmpty() ? route->withPath(fallback) : *route;
    return next.path().startsWith(u'/') ? withSafeQuery(next).pathAndQuery() : fallback;
}

Uri tempiEffectiveSsoOrigin(const Uri& address) {
    // An explicit port disqualifies the address even on an allowed host. Path and query are
    // dropped in either case.
    const bool isOurs = address.scheme() == u"https" && !address.hasPort() &&
                        CorvanaSsoHandoff::isAllowedReturnHostForApp(u"tempi"_s, address.host());
    return Uri::https(isOurs ? address.host() : CorvanaSsoHandoff::hostForApp(u"tempi"_s), u"/"_s);
}

Uri handoffUri(const Handoff& handoff) {
    const Uri callback = CorvanaSsoHandoff::callbackUriForHost(
        tempiEffectiveSsoOrigin(handoff.current).host(), safeNextPath(handoff.nextPath, TempiRouteMap::kHomePath));
    return CorvanaSsoHandoff::startUri(callback, handoff.themeMode);
}

} // namespace tempi::TempiAuthUrls
