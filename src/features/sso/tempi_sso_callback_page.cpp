/*
 * Turns the address of a sign-on return into a session, then leaves for the next path. The
 * callback is parsed once, when the page starts; a ready one is either exchanged after the first
 * frame or held until the user confirms it. The exchange trades the code for a payload, installs
 * its refresh token, clears the logout marker and navigates, in that order. A failure puts in
 * place a state that is no longer ready, which moves the page from its loading view to the panel
 * with the recovery actions. A retry notes its start in TempiSsoStarts, where the next ready
 * callback looks for it.
 */
#include "features/sso/tempi_sso_callback_page.h"

#include "access/corvana_explicit_logout_marker.h"
#include "access/supabase_ready.h"
#include "access/tempi_auth_urls.h"
#include "access/tempi_route_map.h"
#include "access/tempi_sso_starts.h"
#include "core/log.h"
#include "core/process_wide.h"
#include "features/session/tempi_router.h"
#include "features/session/tempi_session_scope.h"
#include "features/sso/tempi_sso_callback_state.h"
#include "platform/url_launcher.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_brand.h"

namespace tempi {
namespace {

constexpr int kPanelWidth = 520;

// The client is made at the first call and shared by the later ones, as the static is local to the
// function.
Future<CorvanaSsoSessionPayload> defaultExchange(CorvanaSsoExchangeClient::Exchange exchange) {
    static const auto client = std::make_shared<CorvanaSsoExchangeClient>();
    return client->exchange(std::move(exchange));
}

Future<void> setSupabaseSession(QString refreshToken) {
    co_await SupabaseReady::client()->auth().setSession(refreshToken);
}

class SsoCallbackState : public StateOf<TempiSsoCallbackPage> {
    void started() override {
        shown_ = TempiSsoCallbackState::fromUri(inputs().callbackUri);
        // The short circuit leaves takeStarted() uncalled when the callback is not ready, so a
        // refused address does not touch a noted start.
        confirming_ = shown_.ready && !TempiSsoStarts::takeStarted();
        // exchange() changes the shown state at once, so it waits for the first frame instead of
        // running inside started().
        if (shown_.ready && !confirming_) context().afterFrame([this] { exchange(); });
    }

    Future<void> exchange() {
        // started_ is never reset, so the page sends its one-time code at most once, even if the
        // confirmation is tapped twice. Trying again after a failure takes a new sign-on through
        // retrySso().
        if (started_ || !shown_.ready || !mounted()) co_return;
        started_ = true;
        confirming_ = false;
        set(shown_, shown_.loading());
        // loading() keeps the code, the state and both addresses, so this copy still has all that
        // the exchange needs, whatever shown_ becomes during the awaits.
        const TempiSsoCallbackState request = shown_;
        try {
            const auto run = inputs().exchange ? inputs().exchange : defaultExchange;
            const auto install = inputs().setSession ? inputs().setSession : setSupabaseSession;
            // Dereferencing returnTo relies on fromUri(), which fills it in the one result that
            // has ready set.
            const CorvanaSsoSessionPayload payload = co_await run(
                {.app = u"tempi"_s, .code = request.code, .returnTo = *request.returnTo, .state = request.state});
            co_await install(payload.refreshToken);
            // Cleared only once the session is installed: a refused or failed exchange leaves an
            // explicit logout marked.
            CorvanaExplicitLogoutMarker::clear();
            // The page may have gone during the awaits. The session stays installed then, and only
            // the navigation is dropped.
            if (mounted()) tempiRouter(context())->navigate(request.nextPath);
        } catch (const CorvanaSsoExchangeException& refused) {
            // A refusal shows its own message as the code, while the other failures are logged and
            // shown under one fixed code.
            if (mounted()) set(shown_, request.failed(refused.message()));
        } catch (...) {
            logFailure(u"[SSO] exchange"_s, Failure::current());
            if (mounted()) set(shown_, request.failed(u"exchange_failed"_s));
        }
    }

    /// None while the deployment lacks the dashboard's or the account platform's host.
    std::optional<Uri> retryAddress() const {
        try {
            return TempiAuthUrls::handoffUri({.nextPath = shown_.nextPath});
        } catch (const Error&) {
            // The empty value disables the retry button, where a thrown error would break the
            // building of the panel.
            return std::nullopt;
        }
    }

    Future<void> retrySso(Uri address) {
        // Noted before the launch, so that a callback which comes back quickly already finds its
        // start and skips the confirmation.
        TempiSsoStarts::noteStarted();
        co_await processWide<UrlLauncher>().launch(address);
    }

    void passwordLogin() {
        // Marked before the navigation, so that what the home route builds already sees the
        // marker. A later exchange that succeeds clears it.
        CorvanaExplicitLogoutMarker::mark();
        tempiRouter(context())->navigate(TempiRouteMap::kHomePath);
    }

    Views recoveryActions() {
        const auto retry = retryAddress();
        return {Button{.label = u"Réessayer la connexion"_s,
                       .icon = Icons::refresh,
                       .kind = ButtonKind::filled,
                       .onTap = tapIf(retry.has_value(), [this, retry] { retrySso(*retry); })},
                Button{.label = u"Retourner vers Tempi"_s,
                       .icon = Icons::arrow_back,
                       .kind = ButtonKind::outlined,
                       .onTap = [this] { tempiRouter(context())->navigate(shown_.nextPath); }},
                Button{.label = u"Se connecter par mot de passe"_s,
                       .icon = Icons::login,
                       .kind = ButtonKind::text,
                       .onTap = [this] { passwordLogin(); }}};
    }

    /// A callback that nobody started here may be someone else's: signing in with it replaces the session.
    View confirmation() {
        return StatusPanel{
            .name = u"tempi-sso-confirm"_s,
            .icon = Icons::help_outline,
            .tone = Tone::warning,
            .title = u"Confirmer la connexion"_s,
            .message = u"Ce lien de connexion n’a pas été demandé depuis cette fenêtre. Continuez seulement si vous "
                       "venez de vous connecter à Corvana : vous serez connecté avec le compte du lien."_s,
            .actions = {Button{.label = u"Continuer la connexion"_s,
                               .icon = Icons::login,
                               .kind = ButtonKind::filled,
                               .onTap = [this] { exchange(); }},
                        Button{.label = u"Retourner vers Tempi"_s,
                               .icon = Icons::arrow_back,
                               .kind = ButtonKind::text,
                               .onTap = [this] { tempiRouter(context())->navigate(shown_.nextPath); }}},
            .above = TempiBrandMark{.size = 32}};
    }

    View build(Context) override {
        // Tested first because a callback awaiting confirmation is ready too: the other order
        // would show a loading view with no exchange running.
        if (confirming_) return confirmation();
        if (shown_.ready)
            return TempiLoadingScaffold{.name = u"tempi-sso-callback"_s,
                                        .title = shown_.title,
                                        .message = shown_.message,
                                        .detail = u"Veuillez patienter pendant la synchronisation SSO."_s};
        return Align{Qt::AlignCenter, Box{.maxWidth = kPanelWidth,
                                          .child = StatusPanel{.name = u"tempi-sso-callback"_s,
                                                               .icon = shown_.icon,
                                                               .tone = Tone::danger,
                                                               .title = shown_.title,
                                                               .message = shown_.message,
                                                               .actions = shown_.recovery ? recoveryActions() : Views{},
                                                               .above = TempiBrandMark{.size = 32}}}};
    }

    TempiSsoCallbackState shown_;
    bool confirming_ = false;
    bool started_ = false;
};

} // namespace

std::shared_ptr<ViewState> TempiSsoCallbackPage::createState() {
    return std::make_shared<SsoCallbackState>();
}

} // namespace tempi
