/*
 * Runs the account form for registering, signing in by emailed code and recovering an account.
 * submit() is the one way forward: it validates, then sends the details or checks the code
 * depending on the step, and the step that comes back decides what is shown next. Registration
 * ends at once or asks for a code, sign-in always asks for one, and recovery stops at a notice
 * about the emailed link. The typed values and the step live in the state, and completion is left
 * to the parent.
 */
#include "features/sign_in/tempi_account_auth_form.h"

#include "core/log.h"
#include "features/sign_in/tempi_account_auth_fields.h"
#include "ui/kit/kit.h"
#include "ui/kit/live_notice.h"

namespace tempi {
namespace {

using Mode = TempiAccountAuthMode;
using Challenge = TempiAccountChallenge;

const QString kCodeSent =
    u"Si cette adresse permet cette opération, un email contenant les instructions vous sera envoyé."_s;
const QString kRecoverySent = u"Si cette adresse permet cette opération, vous recevrez un email. "
                              "Ouvrez son lien pour choisir un nouveau mot de passe."_s;
const QString kNotConfirmed = u"Cette opération n’a pas pu être confirmée. Vérifiez les informations puis réessayez."_s;
const QString kRegisterHint =
    u"Aucune inscription à une formation n’est nécessaire. Vous choisirez ensuite votre espace de travail."_s;

struct ModeTraits {
    Challenge challenge;
    QString title;
    QString action;
};

// The challenge must be the same when a code is requested and when it is verified, so both read it
// from here.
ModeTraits traitsOf(Mode mode) {
    switch (mode) {
    case Mode::register_: return {Challenge::registration, u"Créer mon compte Tempiro"_s, u"Créer mon compte"_s};
    case Mode::emailCode: return {Challenge::signIn, u"Connexion par code email"_s, u"Recevoir un code"_s};
    case Mode::recovery: return {Challenge::recovery, u"Récupérer mon compte"_s, u"Recevoir les instructions"_s};
    }
    Q_UNREACHABLE();
}

class AccountFormState : public StateOf<TempiAccountAuthForm> {
    enum class Step { details, code, instructionsSent, completed };

    Future<void> submit() {
        // Enter in a field and the button both lead here, so the busy test keeps a second
        // submission from starting while one is running.
        if (busy_ || !form_.validate()) co_return;
        // Cleared before the rebuild that set() asks for, so that an old message does not stay up
        // beside the busy button.
        error_.clear();
        set(busy_, true);
        // Every step but the code step sends the details, which is why the same button sends the
        // recovery instructions again.
        const auto outcome = co_await settle(step_ == Step::code ? verifyCode() : sendDetails());
        if (!mounted()) co_return;

        set(busy_, false);
        if (!outcome.ok()) {
            logFailure(u"[AUTH] account form"_s, outcome.failure());
            // Whatever went wrong, the user gets this one text and the failure itself goes to the
            // log. The step is unchanged, so they can try again from where they were.
            error_ = kNotConfirmed;
        } else if (outcome.value() == Step::completed) {
            // The step is not moved to completed, since the parent takes over from here.
            inputs().onCompleted();
        } else {
            step_ = outcome.value();
        }
    }

    Future<Step> sendDetails() {
        const Mode mode = inputs().mode;
        if (mode != Mode::register_) {
            co_await inputs().service->requestCode(traitsOf(mode).challenge, typed_.email->value());
            co_return mode == Mode::recovery ? Step::instructionsSent : Step::code;
        }
        const bool signedIn = co_await inputs().service->register_(typed_.email->value(), typed_.password->value());
        // Reached only if the call succeeded: a failure leaves earlier and keeps the password in
        // its field for another try. The address survives for verifyCode().
        typed_.clearSecrets();
        co_return signedIn ? Step::completed : Step::code;
    }

    // A refused code is an ordinary result and not a failure: it sets its own message and returns
    // the code step, leaving the typed code to be corrected. Recovery never comes here, as it has
    // no code step.
    Future<Step> verifyCode() {
        const Challenge challenge = traitsOf(inputs().mode).challenge;
        if (!co_await inputs().service->verifyCode(challenge, typed_.code->value(), typed_.email->value())) {
            error_ = u"Code invalide ou expiré. Réessayez."_s;
            co_return Step::code;
        }
        typed_.clearSecrets();
        co_return Step::completed;
    }

    QString actionLabel() const {
        if (busy_) return u"Veuillez patienter…"_s;
        if (step_ == Step::code) return u"Vérifier le code"_s;
        return step_ == Step::instructionsSent ? u"Renvoyer les instructions"_s : traitsOf(inputs().mode).action;
    }

    View build(Context) override {
        const bool registers = inputs().mode == Mode::register_;
        const bool codeStep = step_ == Step::code;
        const auto onSubmit = [this] { submit(); };

        const View heading =
            Column{.gap = 4,
                   .children = {Text{.text = traitsOf(inputs().mode).title, .style = TempiTextStyles::title()},
                                when(registers, Muted{.text = kRegisterHint})}};
        const View fields = Provide{form_, TempiAccountAuthFields{.inputs = typed_,
                                                                  .busy = busy_,
                                                                  .codeStep = codeStep,
                                                                  .showPassword = registers && !codeStep,
                                                                  .onSubmitted = onSubmit}};
        // Two steps get this far, the code step and the recovery notice, so one test is enough to
        // choose the text.
        const View information = when(step_ != Step::details, LiveNotice{codeStep ? kCodeSent : kRecoverySent});
        const View actions = Column{
            .gap = 8,
            .children = {Button{.label = actionLabel(), .kind = ButtonKind::filled, .busy = busy_, .onTap = onSubmit},
                         Button{.label = u"Retour à la connexion"_s,
                                .icon = Icons::arrow_back,
                                .kind = ButtonKind::text,
                                .tone = Tone::neutral,
                                .onTap = tapIf(!busy_, inputs().onBack)}}};
        // The error notice is always in the tree, with an empty text when there is nothing to
        // report.
        return Column{.gap = 16, .children = {heading, fields, information, LiveNotice{error_, Tone::danger}, actions}};
    }

    const Form form_;
    const TempiAccountAuthInputs typed_;
    Step step_ = Step::details;
    QString error_;
    bool busy_ = false;
};

} // namespace

std::shared_ptr<ViewState> TempiAccountAuthForm::createState() {
    return std::make_shared<AccountFormState>();
}

} // namespace tempi
