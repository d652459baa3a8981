#include "app/tempi_sign_in_gate.h"

#include "access/tempi_logout.h"
#include "app/tempi_window_chrome.h"
#include "features/session/tempi_session_scope.h"
#include "features/sign_in/tempi_auth_required_page.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_brand.h"

namespace tempi {
namespace {

using Status = TempiAccessStatus;

const QString kSessionExpired = u"Votre session a expiré. Reconnectez-vous puis actualisez."_s;

bool isSignedOut(Status status) {
    return status == Status::signedOut || status == Status::loggedOut;
}

class SignInGateState : public StateOf<TempiSignInGate> {
    const TempiAccessState& access() const { return inputs().guard->state().value(); }

    void started() override {
        changes_ = inputs().guard->state().listen([this] { accessChanged(); });
        // The logout marker may have changed while another page was open.
        inputs().guard->checkLocalFacts();
        signingIn_ = isSignedOut(access().status);
    }

    void disposed() override { changes_.cancel(); }

    void accessChanged() {
        const Status status = access().status;
        // The session ended by itself: what it left behind goes as at a logout.
        if (status == Status::signedOut && !signingIn_) {
            sessionExpired_ = true;
            TempiGlobalLogoutCoordinator::logout(session_);
        }
        if (!isSignedOut(status)) sessionExpired_ = false;
        if (status != Status::checking) signingIn_ = isSignedOut(status);
        set(admission_, admission_ + 1);
    }

    Future<void> retry() {
        set(retrying_, true);
        co_await inputs().guard->revalidate();
        set(retrying_, false);
    }

    View signInPage() const {
        return TempiAuthRequiredPage{.nextPath = inputs().nextPath,
                                     .message = sessionExpired_ ? kSessionExpired : u"Connexion à Tempiro"_s,
                                     .waiting = access().status == Status::checking,
                                     .controller = session_,
                                     .onSignedIn = [guard = inputs().guard] { guard->checkLocalFacts(); }};
    }

    // The next user starts at home, not on this one's page and selection.
    Callback<> logOut() const {
        return [session = session_, guard = inputs().guard, router = tempiRouter(context())] {
            TempiGlobalLogoutCoordinator::logout(session);
            guard->checkLocalFacts();
            router->navigate(TempiRouteMap::kHomePath);
        };
    }

    Views waysForward() {
        return {RetryButton{.busy = retrying_, .onTap = [this] { retry(); }},
                Button{.label = u"Changer de compte"_s, .onTap = logOut()}};
    }

    View signedInPage() {
        if (access().status == Status::allowed) return Provide{access().scope, inputs().child};
        if (access().status == Status::unavailable)
            return StatusPanel{.name = u"tempi-access-unavailable"_s,
                               .icon = Icons::cloud_off,
                               .tone = Tone::warning,
                               .title = u"Vérification impossible"_s,
                               .message =
                                   u"Vos droits n’ont pas pu être vérifiés. Contrôlez le réseau puis réessayez."_s,
                               .actions = waysForward()};
        return StatusPanel{.name = u"tempi-access-refused"_s,
                           .icon = Icons::lock_outline,
                           .tone = Tone::danger,
                           .title = u"Accès refusé"_s,
                           .message = u"Ce compte n’a pas, ou n’a plus, accès à Tempiro. "
                                      "Adressez-vous au propriétaire de votre espace de travail."_s,
                           .actions = waysForward()};
    }

    View build(Context) override {
        if (signingIn_) return signInPage();
        if (access().status == Status::checking)
            return TempiLoadingScaffold{.title = u"Ouverture de Tempiro"_s,
                                        .message = u"Vérification de vos droits en cours, patientez."_s};

        const AuthUser user = session_->client()->auth().currentUser().value_or(AuthUser());
        return OverlayBoundary{.key = QString::number(admission_),
                               .child = TempiWindowChrome{trimmed(user.email), logOut(), signedInPage()}};
    }

    const std::shared_ptr<TempiSupabaseSessionController> session_ = std::make_shared<TempiSupabaseSessionController>();
    Subscription changes_;
    int admission_ = 0;
    /// Lasts through the check that follows a sign-in, so that the form is still there to finish its work.
    bool signingIn_ = false;
    /// Says why the page is back, until someone signs in again.
    bool sessionExpired_ = false;
    bool retrying_ = false;
};

} // namespace

std::shared_ptr<ViewState> TempiSignInGate::createState() {
    return std::make_shared<SignInGateState>();
}

} // namespace tempi
