/*
 * Lays out the account form's fields and attaches a check to each. The texts live in controllers
 * owned by the form's state and reached through the inputs, so they outlast each rebuild of these
 * fields. The flags decide which fields appear and whether they can be edited, and submitting from
 * any field calls the same callback.
 */
#include "features/sign_in/tempi_account_auth_fields.h"

#include "core/text.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

// Turns a yes-or-no test into a validator: nothing means accepted, and otherwise the refusal is
// the message to show.
Validator requiring(std::function<bool(const QString&)> accepts, QString refusal) {
    return [=](const QString& text) { return accepts(text) ? std::nullopt : OptionalText(refusal); };
}

} // namespace

void TempiAccountAuthInputs::clearSecrets() const {
    // The loop goes over copies of the controllers, but each copy leads to the same text, so the
    // fields themselves are emptied. The address is left, as checking a code still needs it.
    for (const TextController& secret : {password, confirmation, code}) secret->set({});
}

View TempiAccountAuthFields::build(Context) const {
    const auto isAddress = [](const QString& text) { return looksLikeEmail(text.trimmed()); };
    const auto isTyped = [](const QString& text) { return !text.isEmpty(); };
    // Holds the controller and not its text, so the comparison uses the password as it stands when
    // the check runs. If "abc" is confirmed and the password then becomes "abd", the confirmation
    // is refused.
    const auto isPassword = [password = inputs.password](const QString& text) { return text == password->value(); };
    // A code of spaces alone is refused, whereas a password is only required not to be empty.
    const auto isCode = [](const QString& text) { return !isBlank(text); };

    const View email = TextField{.name = u"account-email"_s,
                                 .controller = inputs.email,
                                 .label = u"Email"_s,
                                 .hint = u"vous@entreprise.com"_s,
                                 .icon = Icons::mail_outline,
                                 .enabled = !codeStep,
                                 .readOnly = busy,
                                 .autofocus = true,
                                 .validator = requiring(isAddress, u"Saisissez une adresse email valide."_s),
                                 .onSubmitted = onSubmitted};
    const View password = TextField{.name = u"account-password"_s,
                                    .controller = inputs.password,
                                    .label = u"Nouveau mot de passe"_s,
                                    .icon = Icons::lock_outline,
                                    .masked = true,
                                    .readOnly = busy,
                                    .validator = requiring(isTyped, u"Saisissez un mot de passe."_s),
                                    .onSubmitted = onSubmitted};
    const View confirmation =
        TextField{.name = u"account-password-confirmation"_s,
                  .controller = inputs.confirmation,
                  .label = u"Confirmer le mot de passe"_s,
                  .icon = Icons::lock_outline,
                  .masked = true,
                  .readOnly = busy,
                  .validator = requiring(isPassword, u"Les mots de passe doivent être identiques."_s),
                  .onSubmitted = onSubmitted};
    const View code = TextField{.name = u"account-code"_s,
                                .controller = inputs.code,
                                .label = u"Code reçu par email"_s,
                                .icon = Icons::dialpad,
                                .readOnly = busy,
                                .autofocus = true,
                                .validator = requiring(isCode, u"Saisissez le code reçu par email."_s),
                                .onSubmitted = onSubmitted};
    // The address is present at every step, and disabled rather than removed during the code step,
    // so the user still sees where the code was sent.
    return Column{
        .gap = 16,
        .children = {email, when(showPassword, password), when(showPassword, confirmation), when(codeStep, code)}};
}

} // namespace tempi
