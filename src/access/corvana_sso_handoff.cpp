/*
 * Decides which addresses a sign-on may use, and builds the ones this product needs. Hosts come
 * from the deployment; the app keys, the callback path and the forbidden parameter names are fixed
 * here. The checks build on each other: isAllowedReturnToForApp adds the app's own host and
 * stricter parameter rules to isAllowedReturnTo. startUri and callbackUriForHost run these checks
 * themselves and throw, while the predicates only answer true or false.
 */
#include "access/corvana_sso_handoff.h"

#include "core/errors.h"
#include "platform/deployment.h"

namespace tempi::CorvanaSsoHandoff {
namespace {

const QString kThisApp = u"tempi"_s;
const QString kCallbackPath = u"/auth/sso/callback"_s;
const QStringList kHandoffKeys{u"code"_s, u"state"_s};
constexpr int kLongestHostName = 253;

// An application without a deployed host stays in the map with no value. isAllowedApp therefore
// accepts its key, while hostForApp throws and no return host matches it.
QMap<QString, OptionalText> appHosts() {
    const Deployment& hosts = deployment();
    return {{u"web"_s, hosts.accountWebHost}, {kThisApp, hosts.dashboardHost},   {u"postiva"_s, hosts.postivaHost},
            {u"lernix"_s, hosts.lernixHost},  {u"crewpod"_s, hosts.crewpodHost}, {u"remindo"_s, hosts.remindoHost}};
}

Uri onAccountPlatform(const OptionalText& host, const QString& path) {
    if (!host) throw StateError(u"The account platform is not configured."_s);
    return Uri::https(*host, path);
}

// A label has 1 to 63 characters (1 + 61 + 1), with no hyphen at either end: "pr-7" passes, "-pr"
// and the empty label in "a..b" do not. Capitals fail, so the name must be in lower case already.
bool hasValidDnsLabels(const QString& name) {
    static const auto kLabel = anchoredPattern(u"[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?"_s);
    return name.size() <= kLongestHostName &&
           std::ranges::all_of(name.split(u'.'), [](const QString& label) { return matches(kLabel, label); });
}

// A fragment may be a route with a query of its own, as in "/login?token=x", or a bare list, as in
// "token=x". Both give the key "token".
QStringList allParameterKeys(const Uri& address) {
    const QString fragment = address.fragment().trimmed();
    const UriQuery inFragment =
        fragment.startsWith(u'/') ? Uri::tryParse(fragment).value_or(Uri()).query() : UriQuery::parse(fragment);
    return address.query().keys() + inFragment.keys();
}

// The address's keys are put in lower case, but the given list is not, so its entries must be in
// lower case already.
bool hasAnyKey(const Uri& address, const QStringList& keys) {
    return std::ranges::any_of(allParameterKeys(address),
                               [&](const QString& key) { return keys.contains(key.toLower()); });
}

} // namespace

Uri authStartBase() {
    return onAccountPlatform(deployment().accountSignInHost, u"/sso/start"_s);
}

Uri exchangeEndpoint() {
    return onAccountPlatform(deployment().accountApiHost, u"/functions/v1/corvana-sso-handoff"_s);
}

// hasForbiddenTokenText searches for these as parts of a text, so a short key added here would
// also make isValidState refuse more states.
const QStringList& forbiddenTokenKeys() {
    static const QStringList kKeys{u"access_token"_s, u"refresh_token"_s, u"id_token"_s,
                                   u"token"_s,        u"jwt"_s,           u"session"_s};
    return kKeys;
}

bool isAllowedApp(const QString& app) {
    return appHosts().contains(normalized(app));
}

QString hostForApp(const QString& app) {
    const OptionalText host = appHosts().value(app);
    if (!host) throw ArgumentError(u"Unsupported app."_s);
    return *host;
}

// The argument is wrapped as a value that is present, so it cannot match an application whose host
// is not set, even when it is empty.
bool isFixedHost(const QString& host) {
    return appHosts().values().contains(OptionalText(normalized(host)));
}

// False when the deployment has no preview suffix. A host equal to the suffix leaves an empty
// name, which fails the label check.
bool isAllowedTempiPreviewHost(const QString& host) {
    const QString name = normalized(host);
    const OptionalText& suffix = deployment().previewSuffix;
    return suffix && name.endsWith(*suffix) && hasValidDnsLabels(name.chopped(suffix->size()));
}

bool isAllowedReturnHost(const QString& host) {
    return isFixedHost(host) || isAllowedTempiPreviewHost(host);
}

// Preview hosts count for "tempi" alone; each other application has just its one fixed host. An
// unknown key gives no host, which equals no text.
bool isAllowedReturnHostForApp(const QString& app, const QString& host) {
    const QString key = normalized(app);
    return appHosts().value(key) == normalized(host) || (key == kThisApp && isAllowedTempiPreviewHost(host));
}

// The host may belong to any of the applications here. The path must match exactly, so a trailing
// slash is refused.
bool isAllowedReturnTo(const Uri& address) {
    return address.scheme() == u"https" && address.userInfo().isEmpty() && !address.hasPort() &&
           isAllowedReturnHost(address.host()) && address.path() == kCallbackPath &&
           !hasForbiddenTokenParameters(address);
}

bool isAllowedReturnToForApp(const QString& app, const Uri& address) {
    if (!isAllowedApp(app)) return false;
    // These two accept no query or fragment at all. For the others a "next" parameter is fine, as
    // long as no token key, "code" or "state" is present.
    const bool mustBeBare = isOneOf(normalized(app), {u"crewpod", u"remindo"});
    if (mustBeBare && (address.hasQuery() || address.hasFragment())) return false;
    return isAllowedReturnTo(address) && isAllowedReturnHostForApp(app, address.host()) &&
           !hasForbiddenReturnToParameters(address);
}

bool hasForbiddenTokenParameters(const Uri& address) {
    return hasAnyKey(address, forbiddenTokenKeys());
}

bool hasForbiddenReturnToParameters(const Uri& address) {
    return hasAnyKey(address, forbiddenTokenKeys() + kHandoffKeys);
}

bool hasForbiddenTokenText(const QString& text) {
    return std::ranges::any_of(forbiddenTokenKeys(), [&](const QString& key) { return text.toLower().contains(key); });
}

// The characters are those that need no escaping in a URL. A state that contains "jwt" or "token"
// by chance is refused too, so whatever creates states has to avoid these words.
bool isValidState(const QString& state) {
    static const auto kState = anchoredPattern(u"[A-Za-z0-9._~-]{24,180}"_s);
    return matches(kState, state.trimmed()) && !hasForbiddenTokenText(state);
}

// An unknown theme gives none, so startUri leaves the parameter out and does not fail.
OptionalText normalizeThemeHint(const OptionalText& hint) {
    const QString theme = normalized(hint);
    return isOneOf(theme, {u"dark", u"grey", u"light"}) ? OptionalText(theme) : std::nullopt;
}

Uri startUri(const Uri& returnTo, const OptionalText& themeHint) {
    if (!isAllowedReturnToForApp(kThisApp, returnTo)) throw ArgumentError(u"Unsafe Corvana SSO return_to URL."_s);
    UriQuery query{{u"app"_s, kThisApp}, {u"return_to"_s, returnTo.toString()}};
    if (const auto theme = normalizeThemeHint(themeHint)) query.add(u"theme"_s, *theme);
    return authStartBase().withQuery(query);
}

Uri callbackUri(const QString& nextPath) {
    return callbackUriForHost(hostForApp(kThisApp), nextPath);
}

Uri callbackUriForHost(const QString& host, const QString& nextPath) {
    if (!isAllowedReturnHostForApp(kThisApp, host)) throw ArgumentError(u"Unsafe SSO callback host."_s);
    return Uri::https(normalized(host), kCallbackPath, {{u"next"_s, safeNextPath(nextPath)}});
}

// Only the query is cleaned. A "code" in the fragment stays, and isAllowedReturnToForApp then
// refuses the address.
Uri returnToWithoutHandoffParameters(const Uri& address) {
    return address.withQuery(keptQuery(address, [](const QString& key) { return !kHandoffKeys.contains(key); }));
}

QString safeNextPath(const QString& text) {
    const QString root = u"/"_s;
    const QString candidate = text.trimmed();
    if (!candidate.startsWith(root)) return root;
    // "//host/x" also starts with a slash but parses with an authority, so it ends as "/".
    const auto address = Uri::tryParse(candidate);
    // Only an authority can be unreadable here, and that would lead to another host.
    if (!address || address->hasAuthority() || hasForbiddenTokenParameters(*address)) return root;
    // Rebuilding the query leaves each key once, and pathAndQuery drops the fragment:
    // "/tasks?id=1&id=2#top" becomes "/tasks?id=2".
    return address->withQuery(keptQuery(*address, [](const QString&) { return true; })).pathAndQuery();
}

// The test sees the key in lower case but it is stored as written, so "a" and "A" count as two
// keys.
UriQuery keptQuery(const Uri& address, const std::function<bool(const QString&)>& keeps) {
    UriQuery kept;
    for (const auto& [key, value] : address.query())
        if (keeps(key.toLower())) kept.set(key, value);
    return kept;
}

} // namespace tempi::CorvanaSsoHandoff
