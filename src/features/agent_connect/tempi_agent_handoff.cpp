/*
 * Opens the address that carries the ticket, then asks the backend whether the agent has received
 * it, with a second try through the agent's native address on Windows. Android ends after the
 * launch, since there is no receipt to wait for. The second half works out the addresses offered
 * after success: it detects the platform from the query or the user agent, then gives a fixed
 * Windows address or an Android return taken from the route, checked and stripped of handoff
 * parameters.
 */
#include "features/agent_connect/tempi_agent_handoff.h"

#include "access/tempi_agent_contract.h"
#include "access/tempi_auth_urls.h"
#include "core/clock.h"
#include "core/date_time.h"
#include "data/api/tempi_control_center_api.h"
#include "platform/deployment.h"
#include "platform/url_launcher.h"

namespace tempi {
namespace {

constexpr Duration kReceiptPause = 250ms;
// At most 20 checks with 19 pauses between them, so 4.75 seconds plus the time of the requests.
constexpr int kAttemptsAfterLaunch = 20;
// Two checks and one pause of 250 ms: a launch reported as failed may still have reached the
// agent, but is not worth the long wait.
constexpr int kAttemptsAfterFailedLaunch = 2;

} // namespace

Future<bool> tempiLaunchExternalUri(Uri address) {
    return processWide<UrlLauncher>().launch(address);
}

Future<bool> tempiTryAutoLaunchExternalUriWithResult(Uri address) {
    try {
        // Awaited inside the try, because returning the future itself would let an error that
        // arrives later escape the catch.
        co_return co_await tempiLaunchExternalUri(address);
    } catch (...) {
        co_return false;
    }
}

// Answers true at the first confirmation. With zero or negative attempts it asks nothing and
// answers false. An error from the backend call is not caught here and ends the wait.
Future<bool> tempiWaitForAgentHandoffReceipt(TempiAgentHandoffWait wait) {
    for (int attempt = 1; attempt <= wait.attempts; ++attempt) {
        // A new chain for each check, so that no workspace chosen elsewhere comes with it.
        const auto api = std::make_shared<TempiApi>(wait.client);
        if (co_await TempiControlCenterApi::isAgentAuthHandoffAcknowledged(api,
                                                                           {.ticketFingerprint = wait.ticketHash,
                                                                            .deviceIdentifier = wait.deviceIdentifier,
                                                                            .deviceNonce = wait.deviceNonce}))
            co_return true;
        // No pause after the last check, as nothing would follow it.
        if (attempt < wait.attempts) co_await delay(kReceiptPause);
    }
    co_return false;
}

// Takes the handoff by value, so the coroutine owns it across its waits and the lambda below can
// refer to it.
Future<TempiAgentHandoffOutcome> tempiCompleteAutomaticAgentHandoff(TempiAgentHandoff handoff) {
    const std::optional<Uri> nativeFallbackUri = handoff.ticket.nativeUri;
    const bool launched = co_await handoff.launch(handoff.primaryUri, nativeFallbackUri);
    // The launch result is final here. The ticket's Android native address equals its callback, so
    // a second launch would only repeat the same address.
    if (handoff.ticket.platform == TempiAgentLoginContract::kAndroidPlatform)
        co_return launched ? TempiAgentHandoffOutcome::androidDispatched : TempiAgentHandoffOutcome::failed;

    // Both rounds look for the same ticket hash, so a receipt caused by the first launch also
    // counts in the second round.
    const auto waitFor = [&](int attempts) {
        return tempiWaitForAgentHandoffReceipt({.attempts = attempts,
                                                .client = handoff.client,
                                                .deviceIdentifier = handoff.deviceIdentifier,
                                                .deviceNonce = handoff.deviceNonce,
                                                .ticketHash = trimmed(handoff.ticket.ticketHash)});
    };
    bool acknowledged = co_await waitFor(launched ? kAttemptsAfterLaunch : kAttemptsAfterFailedLaunch);
    // A second launch makes sense only with a different address. If the primary was a loopback
    // callback, the tempiro-agent address is tried now; if the primary was already that address,
    // the handoff fails here.
    if (!acknowledged && nativeFallbackUri && *nativeFallbackUri != handoff.primaryUri) {
        // The result is ignored on purpose of the receipt: what counts is whether the agent
        // confirms, so the full wait follows either way.
        co_await tempiTryAutoLaunchExternalUriWithResult(*nativeFallbackUri);
        acknowledged = co_await waitFor(kAttemptsAfterLaunch);
    }
    co_return acknowledged ? TempiAgentHandoffOutcome::acknowledged : TempiAgentHandoffOutcome::failed;
}

namespace TempiAgentSuccessActionsContract {
namespace {

// Parameters of the link request itself, which have no place in a return address. Keep them in
// lower case, because stripUnsafe compares them with lowered keys.
const QStringList kHandoffKeys = {u"callback_url"_s, u"loopback"_s,     u"return_to"_s,  u"redirect_uri"_s,
                                  u"deep_link"_s,    u"app_scheme"_s,   u"intent_uri"_s, u"device_identifier"_s,
                                  u"device_id"_s,    u"device_nonce"_s, u"nonce"_s,      u"state"_s};

/// The keys that carry a credential, and the ticket itself.
const QStringList& forbiddenKeys() {
    static const QStringList keys = TempiAuthUrls::forbiddenQueryKeys() + QStringList{u"tic"_s + u"ket"_s};
    return keys;
}

/// The desktop program's own address carries no query, so only the route and the ambient address count.
OptionalText queryValue(const Uri& routeUri, const QString& key, const std::optional<Uri>& ambientUri) {
    // The route wins over the ambient address for the same key.
    if (auto value = routeUri.queryValue(key)) return value;
    return ambientUri ? ambientUri->queryValue(key) : std::nullopt;
}

// An explicit hint in the query comes before the user agent. Android is tested before Windows in
// both.
OptionalText platformFor(const Uri& routeUri, const std::optional<Uri>& ambientUri, const OptionalText& userAgent) {
    OptionalText hint;
    for (const auto* key : {u"platform", u"tempi_agent", u"native_app"}) {
        hint = queryValue(routeUri, QString::fromUtf16(key), ambientUri);
        // The first hint found ends the search even if its value names no known platform. With
        // platform=desktop and tempi_agent=android, the hint is "desktop", and the user agent
        // decides.
        if (hint) break;
    }
    const QString value = hint.value_or(QString()).toLower();
    if (value.contains(u"android")) return u"android"_s;
    if (containsAny(value, {u"windows", u"win32"})) return u"windows"_s;
    const QString agent = userAgent.value_or(QString()).toLower();
    if (agent.contains(u"android")) return u"android"_s;
    if (agent.contains(u"windows")) return u"windows"_s;
    return {};
}

bool isSafeAndroidReturn(const Uri& address) {
    return address.scheme().toLower() == u"tempiro-android" && address.host().toLower() == u"auth" &&
           address.path() == u"/callback" && address.userInfo().isEmpty() && !address.hasFragment();
}

// Keeps the remaining entries with their own spelling: ?State=x&lang=fr becomes ?lang=fr.
Uri stripUnsafe(const Uri& address) {
    UriQuery kept;
    for (const auto& entry : address.query()) {
        const QString key = entry.key.toLower();
        if (!kHandoffKeys.contains(key) && !forbiddenKeys().contains(key)) kept.add(entry.key, entry.value);
    }
    return address.withQuery(kept);
}

// Goes on to the next key when a value is blank, can't be parsed or is refused. The key order
// outranks the source: return_to in the ambient address is tried before deep_link in the route.
std::optional<Uri> androidReturnUri(const Uri& routeUri, const std::optional<Uri>& ambientUri) {
    for (const auto* key : {u"return_to", u"deep_link", u"intent_uri", u"redirect_uri", u"app_scheme"}) {
        const OptionalText value = cleaned(queryValue(routeUri, QString::fromUtf16(key), ambientUri));
        if (!value) continue;
        if (const auto address = Uri::tryParse(*value); address && isSafeAndroidReturn(*address))
            return stripUnsafe(*address);
    }
    return {};
}

} // namespace

std::optional<Uri> nativeReturnUriFor(const Uri& routeUri, const OptionalText& userAgent,
                                      const std::optional<Uri>& ambientUri) {
    const OptionalText platform = platformFor(routeUri, ambientUri, userAgent);
    // A constant address, so nothing from the route's query reaches it.
    if (platform == u"windows") return Uri::parse(kWindowsReturn);
    if (platform == u"android") return androidReturnUri(routeUri, ambientUri);
    return {};
}

bool isAndroidContext(const Uri& routeUri, const std::optional<Uri>& ambientUri, const OptionalText& userAgent) {
    return platformFor(routeUri, ambientUri, userAgent) == u"android";
}

std::optional<Uri> dashboardUri() {
    // The host comes from the deployment and never from the route, so a link can't choose where
    // the dashboard opens.
    const OptionalText& host = deployment().dashboardHost;
    if (!host) return {};
    return Uri::from({.scheme = u"https"_s,
                      .host = *host,
                      .path = u"/"_s,
                      .query = UriQuery().add(u"tempi_refresh"_s, QString::number(epochMilliseconds(now()))),
                      .fragment = u"/my"_s});
}

} // namespace TempiAgentSuccessActionsContract
} // namespace tempi
