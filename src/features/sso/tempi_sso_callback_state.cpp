/*
 * Reads a single sign-on callback into the value that its page shows, and derives the values for a
 * running and a failed exchange. Session tokens in the address are refused first, then a missing
 * code or an invalid state; only an address that passes both tests gives a ready value. That value
 * carries the return address, rebuilt without the hand-off parameters.
 */
#include "features/sso/tempi_sso_callback_state.h"

#include "access/corvana_sso_handoff.h"
#include "access/tempi_auth_urls.h"
#include "access/tempi_route_map.h"
#include "platform/deployment.h"

namespace tempi {
namespace {

const QString kApp = u"tempi"_s;
const QString kCallbackPath = u"/auth/sso/callback"_s;

TempiSsoCallbackState refused(QString title, QString message, Icons icon, QString nextPath) {
    return {.title = std::move(title),
            .message = std::move(message),
            .icon = icon,
            .nextPath = std::move(nextPath),
            .recovery = true};
}

} // namespace

Uri tempiAbsoluteSsoReturnTo(const Uri& withoutHandoff, const Uri& base) {
    // An allowed absolute address is kept as it is. Otherwise its path and query are moved to the
    // effective sign-on host, and if that is not allowed either, a callback address is built from
    // its next parameter or the home path.
    if (withoutHandoff.hasScheme() && CorvanaSsoHandoff::isAllowedReturnToForApp(kApp, withoutHandoff))
        return withoutHandoff;
    const QString host = TempiAuthUrls::tempiEffectiveSsoOrigin(base).host();
    // An address that has only a query, such as "?next=/x", gets the path "/auth/sso/callback" and
    // keeps its query.
    const QString path = withoutHandoff.path().isEmpty() ? kCallbackPath : withoutHandoff.path();
    const Uri onDashboard = Uri::https(host, path, withoutHandoff.query());
    if (CorvanaSsoHandoff::isAllowedReturnToForApp(kApp, onDashboard)) return onDashboard;
    return CorvanaSsoHandoff::callbackUri(withoutHandoff.queryValue(u"next"_s).value_or(TempiRouteMap::kHomePath));
}

TempiSsoCallbackState TempiSsoCallbackState::fromUri(const Uri& callback, const Uri& base) {
    // Read before the tests, so that a refused state also has a path for the page's way back.
    const QString next = TempiAuthUrls::safeNextPath(callback.queryValue(u"next"_s), TempiRouteMap::kHomePath);
    if (CorvanaSsoHandoff::hasForbiddenTokenParameters(callback))
        return refused(u"Retour SSO refusé"_s, u"Tempi refuse les URL contenant des jetons de session."_s,
                       Icons::gpp_bad, next);

    // Trimmed before the test for emptiness, so a code made of spaces counts as absent.
    const QString code = callback.queryValue(u"code"_s).value_or(QString()).trimmed();
    const QString state = callback.queryValue(u"state"_s).value_or(QString()).trimmed();
    if (code.isEmpty() || !CorvanaSsoHandoff::isValidState(state))
        return refused(u"Code SSO absent ou expiré"_s,
                       u"La connexion Corvana doit revenir avec un code court à usage unique et un state valide."_s,
                       Icons::timer_off, next);

    return {.title = u"Connexion Tempi en cours"_s,
            .message =
                u"Tempi échange le code court avec le serveur Corvana. Aucun token brut n'est lu depuis l'URL."_s,
            .icon = Icons::login,
            .nextPath = next,
            .returnTo = tempiAbsoluteSsoReturnTo(CorvanaSsoHandoff::returnToWithoutHandoffParameters(callback), base),
            .code = code,
            .state = state,
            .ready = true};
}

TempiSsoCallbackState TempiSsoCallbackState::loading() const {
    // The copy keeps ready, code, state and returnTo: the page goes on showing its loading view
    // and exchanges from this value.
    TempiSsoCallbackState shown = *this;
    shown.title = u"Vérification Tempi"_s;
    shown.message = u"Restauration sécurisée de la session Tempi."_s;
    shown.icon = Icons::verified_user;
    shown.recovery = false;
    return shown;
}

TempiSsoCallbackState TempiSsoCallbackState::failed(const QString& errorCode) const {
    // Built afresh instead of copied: code and state end up empty and ready false, while the two
    // addresses are kept.
    return {.title = u"Échange SSO refusé"_s,
            .message = errorCode + u" : ouvrez une session Corvana valide ou utilisez une des options de récupération "
                                   "ci-dessous.",
            .icon = Icons::gpp_bad,
            .nextPath = nextPath,
            .returnTo = returnTo,
            .recovery = true};
}

Uri TempiSsoCallbackState::nextUri() const {
    const QString host = returnTo ? returnTo->host() : deployment().dashboardHost.value_or(QString());
    return Uri::https(host, u"/"_s).withFragment(nextPath);
}

} // namespace tempi
