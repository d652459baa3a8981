// The addresses from outside and the rules that decide on them.
//
// A deep link, a route typed or linked, the sign-on's callback and return
// addresses, an agent's connect route and its callback. Each is read as an address, then put through every rule that
// decides on one. The input is the address; a line break, when there is one, ends it and starts the second text that
// some rules compare it with (an application, a state, a platform).
#include "fuzz_input.h"

#include "access/corvana_sso_handoff.h"
#include "access/tempi_agent_contract.h"
#include "access/tempi_auth_urls.h"
#include "access/tempi_logout.h"
#include "access/tempi_outgoing_sso.h"
#include "access/tempi_route_map.h"
#include "core/process_wide.h"
#include "features/agent_connect/tempi_agent_handoff.h"
#include "features/sso/tempi_sso_callback_state.h"
#include "platform/deployment.h"

namespace tempi {
namespace {

// The hosts of the sandbox's own deployment, so that the allow-lists have something to allow.
Deployment sandboxDeployment() {
    return Deployment(JsonObject{{"dashboard_host", "tempiro.demo.test"},
                                 {"preview_suffix", ".preview.demo.test"},
                                 {"download_host", "downloads.demo.test"},
                                 {"account_web_host", "app.demo.test"},
                                 {"account_sign_in_host", "auth.demo.test"},
                                 {"account_api_host", "api.demo.test"},
                                 {"postiva_host", "postiva.demo.test"},
                                 {"lernix_host", "lernix.demo.test"},
                                 {"crewpod_host", "crewpod.demo.test"},
                                 {"remindo_host", "remindo.demo.test"},
                                 {"shipora_host", "shipora.demo.test"}});
}

void uriReaders(const Uri& address) {
    (void)address.toString();
    (void)address.pathSegments();
    (void)address.query().keys();
    (void)address.origin();
    (void)address.pathAndQuery();
    if (const auto again = Uri::tryParse(address.toString()); !again || !(*again == address)) std::abort();
}

void routeRules(const QString& text, const Uri& address) {
    (void)TempiRouteMap::resolve(text);
    (void)TempiRouteMap::resolve(address);
    (void)TempiRouteMap::routeOf(address);
    (void)TempiRouteMap::startRoute(address);
    (void)TempiAuthUrls::hasForbiddenAuthTokens(address);
    (void)TempiAuthUrls::invitationIdOf(address);
    (void)TempiAuthUrls::safeNextPath(text, u"/my"_s);
    (void)TempiAuthUrls::tempiEffectiveSsoOrigin(address);
    fuzz::expectingRefusals([&] { (void)TempiAuthUrls::handoffUri({.nextPath = text, .current = address}); });
    (void)CorvanaLogoutContract::routeUriFromBrowser(address);
    (void)CorvanaLogoutContract::continueToFrom(address);
    (void)CorvanaLogoutContract::isAllowedLogoutContinueTo(address);
    (void)CorvanaLogoutContract::shouldClearBrowserStorageKey(text);
}

void signOnRules(const QString& text, const Uri& address, const QString& other) {
    using namespace CorvanaSsoHandoff;
    (void)isAllowedApp(other);
    fuzz::expectingRefusals([&] { (void)hostForApp(other); });
    (void)isFixedHost(address.host());
    (void)isAllowedTempiPreviewHost(address.host());
    (void)isAllowedReturnHost(address.host());
    (void)isAllowedReturnHostForApp(other, address.host());
    (void)isAllowedReturnTo(address);
    (void)isAllowedReturnToForApp(other, address);
    (void)hasForbiddenTokenParameters(address);
    (void)hasForbiddenReturnToParameters(address);
    (void)hasForbiddenTokenText(text);
    (void)isValidState(text);
    (void)normalizeThemeHint(other);
    fuzz::expectingRefusals([&] { (void)startUri(address, other); });
    fuzz::expectingRefusals([&] { (void)callbackUri(text); });
    fuzz::expectingRefusals([&] { (void)callbackUriForHost(address.host(), other); });
    (void)returnToWithoutHandoffParameters(address);
    (void)CorvanaSsoHandoff::safeNextPath(text);
}

// The callback page shows what this reads, and does not expect it to throw.
void callbackState(const Uri& address) {
    for (const Uri& base : {Uri(), Uri::parse(u"https://tempiro.demo.test/"_s)}) {
        const auto state = TempiSsoCallbackState::fromUri(address, base);
        (void)state.nextUri();
        (void)state.loading();
        (void)state.failed(u"sso_exchange_failed"_s).nextUri();
    }
}

void siblingRules(const QString& text, const Uri& address, const QString& other) {
    fuzz::expectingRefusals([&] { (void)TempiOutgoingSsoRequest::parse(address); });
    (void)TempiOutgoingSsoRequest::exportRouteName(text);
    (void)TempiOutgoingSsoRequest::id(text);
    (void)TempiRemindoNavigation::targetOf(address);
    (void)TempiRemindoNavigation::isAllowedCallback(address, other, u"remindo"_s);
    (void)TempiRemindoNavigation::isAllowedCallback(address, other, u"shipora"_s);
    fuzz::expectingRefusals([&] { (void)TempiShiporaNavigation::requireState(other); });
}

void connectRules(const QString& text, const Uri& address, const QString& other) {
    using namespace TempiAgentConnectContract;
    (void)connectRouteFor(address, {.invite = other, .mode = other});
    fuzz::expectingRefusals([&] { (void)connectUriFor(address); });
    (void)hasNativeHandoffParams(address);
    (void)inviteFromRoute(address);
    (void)inviteFromHumanInput(text);
    (void)usesExistingEmployeeAccountLogin(address);
    (void)TempiAgentLoginContract::inviteTokenFromRoute(text);
    (void)TempiAgentLoginContract::isEmployeeOtpRoute(text);
    (void)TempiAgentLoginContract::normalizePlatform(other);
    (void)TempiAgentLoginContract::isLoopbackCallback(address);
    (void)TempiAgentLoginContract::isLoopbackHandoff(address);
    (void)TempiAgentLoginContract::isAllowedCallback(address, other);
    (void)TempiAgentLoginContract::isAllowedCallback(address, TempiAgentLoginContract::kAndroidPlatform);
    (void)TempiAgentLoginContract::employeeOtpRedirectTo(text);
    const auto ambient = Uri::tryParse(other);
    (void)TempiAgentSuccessActionsContract::nativeReturnUriFor(address, other, ambient);
    (void)TempiAgentSuccessActionsContract::nativeReturnUriFor(address, {}, {});
    (void)TempiAgentSuccessActionsContract::isAndroidContext(address, ambient, other);
}

} // namespace
} // namespace tempi

// The address sanitizer keeps the call stack of every allocation and release, for its reports, in a table that it
// never shrinks. The rules here allocate mostly inside Qt, which keeps no frame pointers, so those stacks hold
// whatever the frames left behind and nearly every input adds new ones: the table grew by some 15 KB an input and
// slowed every allocation, while the heap in use stayed flat. Without those stacks a report still shows where the
// fault happened, and its input replays under the test build.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=0";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tempi;
    static const bool ready = [] {
        processWide<Deployment>() = sandboxDeployment();
        return true;
    }();
    (void)ready;
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype lineEnd = input.indexOf(u'\n');
    const QString text = lineEnd < 0 ? input : input.left(lineEnd);
    const QString other = lineEnd < 0 ? QString() : input.mid(lineEnd + 1);
    const Uri address = Uri::tryParse(text).value_or(Uri());
    (void)UriQuery::parse(text).keys();
    (void)decodeUriComponent(text);
    if (decodeUriComponent(encodeUriComponent(text)) != text) std::abort();
    uriReaders(address);
    routeRules(text, address);
    signOnRules(text, address, other);
    callbackState(address);
    siblingRules(text, address, other);
    connectRules(text, address, other);
    return 0;
}
