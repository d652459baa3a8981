/*
 * Chooses between the account page and a sign-in page, according to the backend client, the
 * signed-in user and the explicit logout marker. At its start the host takes the client, makes the
 * identity API from it and follows authentication changes, so that a new user id leads to another
 * choice. The account page receives its panels and actions as callbacks that own what they use. A
 * second, stateless screen answers account links that cannot be used and leads back to the account
 * path.
 */
#include "features/account/tempi_identity_account_host.h"

#include "access/corvana_explicit_logout_marker.h"
#include "access/supabase_ready.h"
#include "access/tempi_route_map.h"
#include "access/tempi_session_controller.h"
#include "features/account/tempi_identity_account_page.h"
#include "features/account/tempi_invitation_flow.h"
#include "features/account/tempi_workspace_access.h"
#include "features/session/tempi_router.h"
#include "features/session/tempi_session_scope.h"
#include "features/sign_in/tempi_auth_required_page.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

// With invitation 42 the account path gains "?invitation_id=42", so the invitation is still named
// in the path handed to the sign-in page.
QString accountPath(const OptionalText& invitationId) {
    if (!invitationId) return TempiRouteMap::kAccountPath;
    return TempiRouteMap::kAccountPath + u"?" + UriQuery{{u"invitation_id"_s, *invitationId}}.toString();
}

class AccountHostState : public StateOf<TempiIdentityAccountHost> {
    void started() override {
        // Both early returns leave client_ null, which build shows as the waiting page.
        if (!inputs().backendReady) return;
        client_ = SupabaseReady::clientOrNull();
        if (!client_) return;
        api_ = TempiIdentityApi::supabase(client_);
        // Read before listening, so that the first event is compared with the current user rather
        // than with none.
        userId_ = client_->userId();
        // Events that keep the same user, such as a renewed session, change nothing here. An event
        // without a session clears the id and brings back the sign-in page.
        authChanges_ = client_->auth().onAuthStateChange().listen([this](const AuthState& state) {
            const OptionalText userId = state.session ? OptionalText(state.session->user.id) : std::nullopt;
            if (userId != userId_) set(userId_, userId);
        });
    }

    // The listener holds a bare pointer to this state, so it must not outlive it.
    void disposed() override { authChanges_.cancel(); }

    // Requires userId_ to be set, which build checks first. The callbacks capture copies of the
    // shared pointers instead of this, so they keep the client and the API alive by themselves.
    View accountPage(const Context& context) {
        const auto router = tempiRouter(context);
        const auto api = api_;
        const auto client = client_;
        const OptionalText invitationId = inputs().invitationId;
        // The key is the user's id, so it differs when another user signs in.
        return TempiIdentityAccountPage{
            .key = *userId_,
            .api = api,
            .onBack = [router] { router->navigate(TempiRouteMap::kHomePath); },
            .accessPanel = [api](const TempiIdentityWorkspace& workspace, const TempiIdentityAccount& account) -> View {
                return TempiWorkspaceAccessPanel{
                    .key = workspace.workspaceId, .api = api, .workspace = workspace, .account = account};
            },
            .invitationFlow = [api, invitationId](const OptionalText& displayName, Callback<> onAccepted) -> View {
                return TempiInvitationFlow{.api = api,
                                           .onAccepted = std::move(onAccepted),
                                           .displayName = displayName,
                                           .invitationId = invitationId};
            },
            .listenAuthChanges =
                [client](Callback<> changed) {
                    // Passes on each event without comparing users, unlike the host's own
                    // listener. The subscription goes to the caller, who has to end it.
                    return client->auth().onAuthStateChange().listen(
                        [changed = std::move(changed)](const AuthState&) { changed(); });
                },
            .startInInvitationMode = invitationId.has_value()};
    }

    View build(Context context) override {
        // Tested first, because the session controller below needs a client.
        if (!client_)
            return TempiAuthRequiredPage{.nextPath = TempiRouteMap::kAccountPath,
                                         .message =
                                             u"Connexion au service de compte indisponible. Rechargez la page."_s,
                                         .waiting = true};
        // The logout marker outweighs a session that is still present: a marked user gets the
        // sign-in page even with a known id.
        if (userId_ && !CorvanaExplicitLogoutMarker::isMarked()) return accountPage(context);
        return TempiAuthRequiredPage{.nextPath = accountPath(inputs().invitationId),
                                     .message = u"Connectez-vous pour gérer votre compte Tempiro."_s,
                                     .controller = std::make_shared<TempiSupabaseSessionController>(client_),
                                     .onSignedIn = [this] {
                                         // The same user may sign in again after an explicit
                                         // logout, which leaves the id unchanged and the listener
                                         // silent. The rebuild is therefore explicit, and it makes
                                         // build read the marker again.
                                         userId_ = client_->userId();
                                         rebuild();
                                     }};
    }

    std::shared_ptr<BackendClient> client_;
    std::shared_ptr<TempiIdentityApi> api_;
    // None while nobody is signed in.
    OptionalText userId_;
    Subscription authChanges_;
};

// Shows the same message whatever the link contained, and reads none of its parameters.
class CallbackHostState : public StateOf<TempiIdentityCallbackHost> {
    View build(Context context) override {
        const auto router = tempiRouter(context);
        return StatusPanel{.name = u"tempi-account-callback"_s,
                           .icon = Icons::link_off,
                           .title = u"Mon compte"_s,
                           .message = u"Ce lien est invalide ou indisponible."_s,
                           .actions = {Button{.label = u"Retour à mon compte"_s,
                                              .icon = Icons::arrow_back,
                                              .kind = ButtonKind::text,
                                              .onTap = [router] { router->navigate(TempiRouteMap::kAccountPath); }}}};
    }
};

} // namespace

std::shared_ptr<ViewState> TempiIdentityAccountHost::createState() {
    return std::make_shared<AccountHostState>();
}

std::shared_ptr<ViewState> TempiIdentityCallbackHost::createState() {
    return std::make_shared<CallbackHostState>();
}

} // namespace tempi
