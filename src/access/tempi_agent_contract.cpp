/*
 * Builds the route on which a monitoring agent is linked to an account, and judges the routes,
 * invitations and callback addresses that go with it. Writing and checking share one list of agent
 * keys: connectRouteFor carries over those keys alone, and usesExistingEmployeeAccountLogin looks
 * among them for signs of a waiting agent. Where a login function reads the query of a route given
 * as text, a route that cannot be parsed becomes an empty address, so it fails the test instead of
 * throwing.
 */
#include "access/tempi_agent_contract.h"

#include "access/corvana_sso_handoff.h"
#include "access/tempi_auth_urls.h"
#include "access/tempi_route_map.h"
#include "platform/deployment.h"

namespace tempi {
namespace {

const QString kConnectPath = u"/agent/connect"_s;
const QString kInviteKey = u"invite"_s;
const QString kModeKey = u"mode"_s;
const QString kEmployeeMode = u"employee"_s;
constexpr int kFirstLoopbackPort = 43821;
constexpr int kLastLoopbackPort = 43828;

UriQuery safeQuery(const Uri& address) {
    return CorvanaSsoHandoff::keptQuery(
        address, [](const QString& key) { return TempiAuthUrls::agentSignInKeys().contains(key); });
}

/// The first key that is present decides, even with a blank value.
bool hasValue(const UriQuery& query, const QStringList& keys) {
    for (const QString& key : keys)
        if (const auto value = query.value(key)) return !isBlank(value);
    return false;
}

OptionalText inviteFromPath(const Uri& address) {
    const QStringList segments = address.pathSegments();
    // The token is the segment right after "invite" or "i" at the end of the path: "/invite/abc"
    // gives "abc", while "/invite" alone has too few segments.
    if (segments.size() < 2 || !isOneOf(normalized(segments[segments.size() - 2]), {u"invite", u"i"})) return {};
    return decodeUriComponent(segments.last());
}

OptionalText inviteFromLink(const std::optional<Uri>& link) {
    if (!link) return {};
    const OptionalText inPath = inviteFromPath(*link);
    return inPath ? inPath : link->queryValue(kInviteKey);
}

} // namespace

namespace TempiAgentConnectContract {

QString connectRouteFor(const Uri& address, const Overrides& overrides) {
    UriQuery query = safeQuery(address);
    // Overrides are applied after the filter. A blank one is skipped, which leaves the address's
    // own value standing.
    if (const auto mode = cleaned(overrides.mode)) query.set(kModeKey, *mode);
    if (const auto invite = cleaned(overrides.invite)) query.set(kInviteKey, *invite);
    return Uri::from({.path = kConnectPath, .query = query}).toString();
}

Uri connectUriFor(const Uri& address) {
    return Uri::parse(connectRouteFor(address));
}

bool hasNativeHandoffParams(const Uri& address) {
    const UriQuery query = address.query();
    return hasValue(query, {u"callback_url"_s, u"loopback"_s, u"return_to"_s, u"redirect_uri"_s, u"deep_link"_s,
                            u"app_scheme"_s}) &&
           hasValue(query, {u"device_identifier"_s, u"device_id"_s}) &&
           hasValue(query, {u"device_nonce"_s, u"nonce"_s});
}

OptionalText inviteFromRoute(const Uri& address) {
    return cleaned(address.queryValue(kInviteKey));
}

OptionalText inviteFromHumanInput(const QString& input) {
    const auto link = Uri::tryParse(input.trimmed());
    OptionalText found = link ? inviteFromLink(TempiRouteMap::routeOf(*link)) : std::nullopt;
    if (!found) found = inviteFromLink(link);
    // A typed token such as "abc" yields no invitation as a link, so the input itself is taken. An
    // invitation that is present but blank counts as found, which keeps the whole link from
    // passing for a token.
    const QString token = found.value_or(input);
    // The bare name of a credential key, such as "password", is refused as a token.
    return TempiAuthUrls::forbiddenQueryKeys().contains(normalized(token)) ? std::nullopt : cleaned(token);
}

bool usesExistingEmployeeAccountLogin(const Uri& address) {
    const QStringList invites = address.query().values(kInviteKey);
    const auto isHandoffKey = [](const QString& key) { return !isOneOf(key.toLower(), {kModeKey, kInviteKey}); };
    // The mode must occur exactly once, so "mode=employee&mode=employee" fails. A blank invitation
    // is tolerated, a filled or repeated one is not. Keys outside the agent list are dropped by
    // safeQuery and do not count against the route.
    return isOneOf(address.path(), {kConnectPath, u"/agent/login", u"/tempi/agent/connect", u"/tempi/agent/login"}) &&
           address.query().values(kModeKey) == QStringList{kEmployeeMode} && invites.size() <= 1 &&
           isBlank(invites.value(0)) && std::ranges::none_of(safeQuery(address).keys(), isHandoffKey);
}

} // namespace TempiAgentConnectContract

namespace TempiAgentLoginContract {

OptionalText inviteTokenFromRoute(const QString& route) {
    return TempiAgentConnectContract::inviteFromRoute(Uri::tryParse(route).value_or(Uri()));
}

// Looser than usesExistingEmployeeAccountLogin: an invitation or device keys on the route make no
// difference here.
bool isEmployeeOtpRoute(const QString& route) {
    const Uri address = Uri::tryParse(route).value_or(Uri());
    return isOneOf(address.path(), {u"/agent/login", kConnectPath}) && address.queryValue(kModeKey) == kEmployeeMode;
}

OptionalText normalizePlatform(const OptionalText& platform) {
    const QString name = normalized(platform);
    if (isOneOf(name, {u"", u"windows", kWindowsPlatform, u"tempiro-agent-windows"})) return kWindowsPlatform;
    if (isOneOf(name, {u"android", kAndroidPlatform, u"tempiro-agent-android"})) return kAndroidPlatform;
    return {};
}

bool isLoopbackCallback(const Uri& address) {
    // The host is compared as text, so "localhost" fails. Both port limits are included: 43828
    // passes, 43829 does not. The query is left to the callers, which differ on it.
    return address.scheme() == u"http" && address.host() == u"127.0.0.1" && address.userInfo().isEmpty() &&
           address.port() >= kFirstLoopbackPort && address.port() <= kLastLoopbackPort &&
           isOneOf(address.path(), {u"/callback", u"/callback/"}) && address.fragment().isEmpty();
}

bool isLoopbackHandoff(const Uri& address) {
    const UriQuery query = address.query();
    // With two keys allowed and both of these required, no third parameter can ride along.
    return isLoopbackCallback(address) && query.keys().size() == 2 && hasValue(query, {u"ticket"_s}) &&
           hasValue(query, {u"state"_s});
}

bool isAllowedCallback(const Uri& address, const QString& platform) {
    // The platform must already be a code from normalizePlatform: a plain "android" would be held
    // to the loopback rule. The callback is registered without a query, whereas isLoopbackHandoff
    // needs one.
    if (platform != kAndroidPlatform) return isLoopbackCallback(address) && !address.hasQuery();
    return address.scheme() == u"tempiro-android" && address.host() == u"auth" && address.path() == u"/callback";
}

OptionalText employeeOtpRedirectTo(const QString& route) {
    const OptionalText& host = deployment().dashboardHost;
    if (!host) return {};
    const QString target = cleaned(route).value_or(kConnectPath);
    return u"https://%1/#%2"_s.arg(*host, target.startsWith(u'/') ? target : TempiRouteMap::kHomePath);
}

} // namespace TempiAgentLoginContract
} // namespace tempi
