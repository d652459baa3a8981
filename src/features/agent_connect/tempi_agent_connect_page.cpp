/*
 * Works out, on each build, which step of linking the agent the user is at: waiting for the
 * backend client, employee check, handoff, session search, the employee-or-owner question, or
 * owner sign-in. The tests run from top to bottom and the first that applies decides the view, so
 * their order matters. The user's answers either set flags on the page state or navigate to a
 * connect route with new parameters, and the next build reads the result. The search for an
 * existing session runs beside this as a coroutine that build itself starts. The shared frame and
 * its refresh block are drawn here as well.
 */
#include "features/agent_connect/tempi_agent_connect_page.h"

#include "access/corvana_explicit_logout_marker.h"
#include "access/supabase_ready.h"
#include "access/tempi_agent_contract.h"
#include "access/tempi_session_controller.h"
#include "features/agent_connect/tempi_agent_connect_handoff_panel.h"
#include "features/agent_connect/tempi_employee_otp_gate.h"
#include "features/agent_connect/tempi_employee_otp_service.h"
#include "features/session/tempi_router.h"
#include "features/session/tempi_session_scope.h"
#include "features/sign_in/tempi_auth_required_page.h"
#include "features/sign_in/tempi_bootstrap_gate.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_brand.h"

namespace tempi {
namespace {

using namespace TempiAgentConnectContract;

// An upper bound, not a fixed width: the column can be narrower in a small window.
constexpr int kFrameWidth = 560;
constexpr Duration kEmployeeCheckLimit = 30s;
const QString kTitle = u"Connexion à l’agent"_s;

// Holds what the route can't tell: how far the session search has got and what the user has
// answered. Code that changes several flags together assigns the first ones directly and passes
// the last through set, so that the redraw sees them all.
class ConnectPageState : public StateOf<TempiAgentConnectPage> {
    View build(Context context) override {
        // Ties this view to the client's readiness, since a build without a client can show
        // nothing but the bootstrap gate below.
        context.watch(SupabaseReady::changes());
        const auto client = SupabaseReady::clientOrNull();
        if (!client)
            return TempiAgentConnectBootstrapGate{
                .title = kTitle,
                .subtitle = u"Tempiro prépare la liaison Windows ou Android."_s,
                .failureText =
                    u"Le service de configuration ou de connexion n’a pas pu démarrer. Réessayez sans fermer l’Agent."_s,
                .onReady = [this] { rebuild(); }};
        const Uri& route = inputs().routeUri;
        // Tested before the session, so an employee route goes through the OTP gate even when a
        // session already exists.
        if (TempiAgentLoginContract::isEmployeeOtpRoute(connectRouteFor(route)))
            return TempiAgentConnectEmployeeOtpGate{
                .client = client, .routeUri = route, .timeout = kEmployeeCheckLimit};
        if (tempiHasConnectSession(client))
            return TempiAgentConnectFrame{.icon = Icons::verified_user,
                                          .child = TempiAgentConnectHandoffPanel{client, connectUriFor(route)}};

        // Not awaited: build must return a view now, and the search reports back through the
        // flags. Calling it on each build that gets this far is fine, because a search already
        // under way makes it return at once.
        scheduleSessionRecovery(client);
        // Holds the loading view for the first search alone. The flag never goes back to false, so
        // later searches run behind the question or the sign-in form without replacing them.
        if (!recoveryDone_)
            return TempiLoadingScaffold{.name = u"tempi-agent-connect"_s,
                                        .title = kTitle,
                                        .message = u"Recherche de votre session Tempiro."_s,
                                        .detail = u"Le formulaire apparaît automatiquement si une connexion est "
                                                  "nécessaire."_s};
        // Reached with no session and a finished first search. The question comes before the
        // sign-in form because employees and owners take different routes.
        if (!ownerChosen_) return choice(context);
        return TempiAuthRequiredPage{.nextPath = connectRouteFor(route),
                                     .message = u"Connexion propriétaire Tempiro requise."_s,
                                     .controller = std::make_shared<TempiSupabaseSessionController>(client),
                                     .onSignedIn = [this] {
                                         // Forgets the answer, so that if the session is later
                                         // lost the page asks the question again instead of going
                                         // straight to the owner form.
                                         ownerChosen_ = false;
                                         set(recoveryDone_, true);
                                     }};
    }

    /// One search at a time; each one that ends shows the page again, which starts the next while no session shows.
    /// After a logout on purpose there is nothing to search for.
    Future<void> scheduleSessionRecovery(std::shared_ptr<BackendClient> client) {
        // Set before the first wait and cleared after the last one, so builds that happen in
        // between can't start a second search.
        if (recoveryScheduled_) co_return;
        if (CorvanaExplicitLogoutMarker::isMarked()) {
            // Assigned directly, without set, because build is the caller and reads the flag right
            // after this call. The scheduled flag stays false, so the marker is looked at again on
            // the next build.
            recoveryDone_ = true;
            co_return;
        }
        recoveryScheduled_ = true;
        // Lets the build that called this finish first, so that no state changes in the middle of
        // it.
        co_await nextFrame();
        // The callback lets the wait find out that the page has gone.
        co_await tempiWaitForRecoverableSession(client, [this] { return mounted(); });
        // The page can be removed during either wait, and its state must not be touched after
        // that.
        if (!mounted()) co_return;
        // Cleared before the set below, since the redraw it causes has to find the way free for
        // the next search.
        recoveryScheduled_ = false;
        set(recoveryDone_, true);
    }

    // Turns the after-frame callback into a future that a coroutine can await. The callback holds
    // its own copy of the completer, because this function returns before the frame ends.
    Future<void> nextFrame() {
        Completer<void> done;
        context().afterFrame([done]() mutable { done.complete(); });
        return done.future();
    }

    // The invitation field is left out at first and appears once the employee answer finds no
    // invitation to use.
    View choice(const Context& context) {
        const auto& colors = tempiColors(context);
        return TempiAgentConnectFrame{
            .icon = Icons::phonelink_lock,
            .child = Column{
                .name = u"tempi-agent-choice"_s,
                .gap = 16,
                .children = {
                    Text{.text = u"Êtes-vous employé d’une workspace Tempiro ?"_s, .style = TempiTextStyles::heading()},
                    Text{.text = u"Tempiro vérifie d’abord le bon parcours. Les employés restent sur Tempiro avec le "
                                 "code OTP reçu par e-mail. Les propriétaires peuvent ensuite utiliser la connexion "
                                 "Corvana."_s,
                         .style = TempiTextStyles::body(colors.muted)},
                    when(inviteFieldShown_, TextField{.name = u"tempi-agent-invite"_s,
                                                      .controller = invite_,
                                                      .label = u"Lien ou token d’invitation employé"_s,
                                                      .error = inviteError_.value_or(QString()),
                                                      .onChanged =
                                                          [this](const QString&) {
                                                              // Typing removes the error, and the test avoids a
                                                              // redraw on each key when there is none.
                                                              if (inviteError_) set(inviteError_, std::nullopt);
                                                          }}),
                    Wrap{.gap = 12,
                         .lineGap = 8,
                         .children = {Button{.label = u"Oui, je suis employé"_s,
                                             .icon = Icons::mail,
                                             .kind = ButtonKind::filled,
                                             .onTap = [this] { continueAsEmployee(); }},
                                      Button{.label = u"Non, je suis propriétaire ou propriétaire client"_s,
                                             .icon = Icons::account_circle,
                                             .kind = ButtonKind::outlined,
                                             .onTap = [this] {
                                                 // Drops a leftover invitation error, so the question
                                                 // is free of it if the page comes back to it.
                                                 inviteError_.reset();
                                                 set(ownerChosen_, true);
                                             }}}}}}};
    }

    // Moves to the employee route, or asks for the invitation when there is none. Nothing is
    // checked with the backend here; that is left to the gate which build shows for employee
    // routes.
    void continueAsEmployee() {
        const Uri& route = inputs().routeUri;
        // The route's invitation comes first, so text typed in the field counts only when the
        // route has none that is usable.
        const OptionalText invite = firstCleaned({inviteFromRoute(route), inviteFromHumanInput(invite_->value())});
        if (!invite) {
            // Shown together with the error: on a route without an invitation, the first tap on
            // the employee button is what reveals the field.
            inviteFieldShown_ = true;
            set(inviteError_, u"Invitation employé Tempiro requise."_s);
            return;
        }
        // The choice is kept in the address, not in a flag, so the next build recognises the
        // employee from the route alone.
        tempiRouter(context())->navigate(connectRouteFor(route, {.invite = invite, .mode = u"employee"_s}));
    }

    // True from the start of a search until it ends.
    bool recoveryScheduled_ = false;
    // True once a search has ended, whether or not it found a session, or when a deliberate logout
    // makes it pointless.
    bool recoveryDone_ = false;
    bool ownerChosen_ = false;
    bool inviteFieldShown_ = false;
    OptionalText inviteError_;
    // Kept in the state so that the typed text outlives redraws, including those that hide the
    // field.
    TextController invite_ = makeTextController();
};

// Has its own state, apart from the connect page's flags, and does not touch the session.
class CacheRefreshState : public StateOf<TempiCacheRefreshAction> {
    View build(Context context) override {
        return Column{
            .gap = 8,
            .align = Cross::center,
            .children = {Button{.label = busy_ ? u"Actualisation de Tempi..."_s : u"Actualiser l'application"_s,
                                .icon = Icons::refresh,
                                .kind = ButtonKind::outlined,
                                .busy = busy_,
                                .onTap = [this] { refresh(); }},
                         Text{.text = u"Si la connexion tourne en boucle après une mise à jour, actualisez "
                                      "l'application. Votre session sera conservée."_s,
                              .style = TempiTextStyles::caption(tempiColors(context).muted),
                              .align = Qt::AlignHCenter}}};
    }

    /// The desktop program has no cached page to reload: the step ends at once.
    void refresh() {
        busy_ = true;
        set(busy_, false);
    }

    bool busy_ = false;
};

} // namespace

std::shared_ptr<ViewState> TempiAgentConnectPage::createState() {
    return std::make_shared<ConnectPageState>();
}

std::shared_ptr<ViewState> TempiCacheRefreshAction::createState() {
    return std::make_shared<CacheRefreshState>();
}

// The column stretches its children so that the card fills the width; the icon sits in its own
// Align to stay centred at its own size.
View TempiAgentConnectFrame::build(Context context) const {
    return Scroll{
        .name = u"tempi-agent-connect"_s,
        .padding = {24, 32, 24, 32},
        .child = Align{Qt::AlignHCenter,
                       Box{.maxWidth = kFrameWidth,
                           .child = Column{
                               .gap = 20,
                               .align = Cross::stretch,
                               .children = {Align{Qt::AlignHCenter,
                                                  Icon{.icon = icon, .size = 48, .color = tempiColors(context).accent}},
                                            Text{.text = u"Connexion à l’agent Tempiro"_s,
                                                 .style = TempiTextStyles::display(),
                                                 .align = Qt::AlignHCenter},
                                            Card{.child = child}, TempiCacheRefreshAction{}}}}}};
}

} // namespace tempi
