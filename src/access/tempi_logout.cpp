/*
 * Ends a session and clears its traces, from within the app or at a sibling product's request.
 * Both paths set the logout marker before they wait for anything, because
 * tempiRecoverPersistedEmployeeOtpSession consults it and would otherwise take the stored session
 * up again. Web storage is cleared after the sign-out, whether or not that succeeded.
 */
#include "access/tempi_logout.h"

#include <QScopeGuard>

#include "access/corvana_explicit_logout_marker.h"
#include "access/corvana_sso_handoff.h"
#include "access/supabase_ready.h"
#include "access/tempi_access_caches.h"
#include "access/tempi_bootstrap.h"
#include "core/log.h"
#include "core/process_wide.h"
#include "platform/web_storage.h"

namespace tempi {
namespace {

struct GlobalLogout {
    bool running = false;
};

int removeSignInKeys(const QStringList& keys, void (*remove)(const QString&)) {
    int removed = 0;
    for (const QString& key : keys) {
        if (!CorvanaLogoutContract::shouldClearBrowserStorageKey(key)) continue;
        remove(key);
        ++removed;
    }
    return removed;
}

} // namespace

namespace CorvanaLogoutContract {

std::optional<Uri> routeUriFromBrowser(const Uri& address) {
    const QString fragment = address.fragment().trimmed();
    return address.path() == u"/" && fragment.startsWith(u'/') ? Uri::tryParse(fragment) : address;
}

std::optional<Uri> continueToFrom(const Uri& route) {
    const auto address = Uri::tryParse(trimmed(route.queryValue(u"continue_to"_s)));
    return address && isAllowedLogoutContinueTo(*address) ? address : std::nullopt;
}

bool isAllowedLogoutContinueTo(const Uri& address) {
    const auto route = routeUriFromBrowser(address);
    // The address and the route inside its fragment are both judged, so a root address with "#/my"
    // is refused although its own path is "/".
    return address.scheme() == u"https" && address.userInfo().isEmpty() &&
           CorvanaSsoHandoff::isFixedHost(address.host()) && address.path().startsWith(u'/') &&
           !CorvanaSsoHandoff::hasForbiddenReturnToParameters(address) && route &&
           isOneOf(route->path(), {u"/auth/logout", u"/logout", u"", u"/", u"/landing", u"/login"});
}

// The logout marker and "auth.session_state.v1" match none of these, and so stay.
bool shouldClearBrowserStorageKey(const QString& key) {
    // The "^" binds only the first group: "tempi.x" matches at the start of a key and "tempix"
    // does not, while "supabase" or "auth-token" matches anywhere.
    static const QRegularExpression kOurs(
        uR"(^(sb-|corvana_sso|(postiva|tempi|lernix)[._])|supabase|gotrue|auth-token|\.sso\.)"_s);
    return normalized(key).contains(kOurs);
}

} // namespace CorvanaLogoutContract

CorvanaLocalLogoutStorageReport CorvanaLocalLogoutStorage::clear() {
    return {removeSignInKeys(WebStorage::localKeys(), WebStorage::removeItem),
            removeSignInKeys(WebStorage::sessionKeys(), WebStorage::removeSessionItem)};
}

Future<bool> TempiGlobalLogoutCoordinator::logout(std::shared_ptr<TempiSupabaseSessionController> controller) {
    if (std::exchange(processWide<GlobalLogout>().running, true)) co_return false;
    // Set up only after the check above. Before it, a refused second call would reset the flag of
    // the logout still running. The guard lives in the coroutine, so the flag holds across the
    // wait below.
    const auto finish = qScopeGuard([] { processWide<GlobalLogout>().running = false; });

    CorvanaExplicitLogoutMarker::mark();
    tempiInvalidateAccessCaches();
    debugLog(u"[AUTH] local_logout_requested app=tempi"_s);
    // Without a controller the marker and the caches are dealt with, but web storage is left
    // alone.
    if (!controller) co_return false;

    const auto signOut = co_await settle(controller->signOut());
    CorvanaLocalLogoutStorage::clear();
    if (!signOut.ok()) logFailure(u"[AUTH] signOut"_s, signOut.failure());
    co_return signOut.ok();
}

Future<void> corvanaLogOutLocally(QString appLabel) {
    const Duration start = elapsed();
    CorvanaExplicitLogoutMarker::mark();
    // A start-up that is still reading the stored session would bring it back.
    if (SupabaseReady::facts().inProgress) co_await initializeTempiSupabase();
    // The temporary controller lives until this whole expression ends, and so until the sign-out
    // is over. Its outcome is dropped, which keeps a failed sign-out from stopping the clearing
    // below.
    co_await settle(std::make_shared<TempiSupabaseSessionController>()->signOut());
    const auto report = CorvanaLocalLogoutStorage::clear();
    debugLog(u"[AUTH] local_logout_complete app=%1 ms=%2 storageKeysRemoved=%3"_s.arg(appLabel)
                 .arg((elapsed() - start) / 1ms)
                 .arg(report.localKeysRemoved + report.sessionKeysRemoved));
}

} // namespace tempi
