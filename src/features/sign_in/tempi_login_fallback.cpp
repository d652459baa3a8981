#include "features/sign_in/tempi_login_fallback.h"

#include "access/corvana_explicit_logout_marker.h"
#include "core/log.h"
#include "ui/kit/kit.h"
#include "ui/kit/live_notice.h"

namespace tempi {
namespace {

const QString kEmailField = u"login-email"_s;
const QString kPasswordField = u"login-password"_s;
constexpr int kTooManyRequests = 429;

/// Only the service's refusal of the address and password casts doubt on what was typed. A proxy's error page, a key
/// that the service does not know or an answer that cannot be read say nothing of it.
QString messageFor(const Failure& failure) {
    const auto* refusal = failure.as<AuthError>();
    if (refusal && isOneOf(refusal->code, {u"invalid_credentials", u"invalid_grant", u"email_not_confirmed"}))
        return u"Connexion impossible. Vérifiez les identifiants."_s;
    if (refusal && (refusal->status == kTooManyRequests || refusal->code == u"over_request_rate_limit"))
        return u"Trop de tentatives de connexion. Patientez quelques minutes puis réessayez."_s;
    return u"Le service de connexion ne répond pas. Vérifiez le réseau puis réessayez."_s;
}

class LoginState : public StateOf<TempiLoginFallback> {
    void submit() {
        if (busy_) return;
        if (isBlank(email_->value())) return askFor(kEmailField);
        if (password_->value().isEmpty()) return askFor(kPasswordField);
        signIn();
    }

    void askFor(const QString& field) {
        set(error_, u"Email et mot de passe requis."_s);
        context().focus(field);
    }

    Future<void> signIn() {
        error_.clear();
        setBusy(true);
        const auto outcome =
            co_await settle(inputs().controller->signInWithPassword(email_->value(), password_->value()));
        if (outcome.ok()) CorvanaExplicitLogoutMarker::clear();
        if (!mounted()) co_return;

        setBusy(false);
        if (outcome.ok()) {
            password_->set({});
            inputs().onSignedIn();
        } else {
            logFailure(u"[AUTH] signInWithPassword"_s, outcome.failure());
            error_ = messageFor(outcome.failure());
            context().focus(kPasswordField);
        }
    }

    void setBusy(bool busy) {
        set(busy_, busy);
        if (inputs().onBusy) inputs().onBusy(busy);
    }

    View build(Context) override {
        const View email = TextField{.name = kEmailField,
                                     .controller = email_,
                                     .label = u"Email"_s,
                                     .hint = u"vous@entreprise.com"_s,
                                     .icon = Icons::mail_outline,
                                     .readOnly = busy_,
                                     .autofocus = true,
                                     .onSubmitted = [this] { context().focus(kPasswordField); }};
        const View password = TextField{.name = kPasswordField,
                                        .controller = password_,
                                        .label = u"Mot de passe"_s,
                                        .icon = Icons::lock_outline,
                                        .masked = true,
                                        .readOnly = busy_,
                                        .onSubmitted = [this] { submit(); }};
        const View button = Button{
            .label = u"Se connecter"_s, .kind = ButtonKind::filled, .busy = busy_, .onTap = [this] { submit(); }};
        return Column{.gap = 16, .children = {email, password, LiveNotice{error_, Tone::danger}, button}};
    }

    const TextController email_ = makeTextController();
    const TextController password_ = makeTextController();
    QString error_;
    bool busy_ = false;
};

} // namespace

std::shared_ptr<ViewState> TempiLoginFallback::createState() {
    return std::make_shared<LoginState>();
}

} // namespace tempi
