#include "features/agent_connect/tempi_employee_otp_card.h"

#include "access/corvana_explicit_logout_marker.h"
#include "access/supabase_ready.h"
#include "access/tempi_agent_contract.h"
#include "access/tempi_employee_otp_recovery.h"
#include "core/date_time.h"
#include "features/agent_connect/tempi_employee_otp_service.h"
#include "platform/web_storage.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

const QString kEmailKey = u"tempi.employeeOtpPendingEmail"_s;
const QString kInviteKey = u"tempi.employeeOtpPendingInvite"_s;
const QString kTimeKey = u"tempi.employeeOtpPendingAt"_s;
constexpr qint64 kPendingMilliseconds = 600'000;
constexpr int kResendSeconds = 60;
constexpr int kAutoVerifyDigits = 6;
constexpr int kShortestInvite = 24;
constexpr int kLongestInvite = 200;
constexpr Duration kLookupLimit = 8s;

const QString kCodeSent = u"Un code OTP a été envoyé. Saisissez le code reçu par e-mail."_s;
const QString kInvalidCode = u"Code OTP invalide ou expiré."_s;
const QString kVerificationUnanswered =
    u"Le service de connexion n’a pas répondu : votre code n’a pas pu être vérifié. Il est conservé, réessayez dans "
    u"un instant."_s;
const QString kCannotSend = u"Impossible d'envoyer le code OTP pour cet employé."_s;
const QColor kInfoInk{0x8B, 0xE9, 0xC4};
const QColor kErrorInk{0xFF, 0x8B, 0xA3};

/// The card's own green and red are made for a dark ground; on a light one the theme's keep the text readable.
QColor statusInk(const TempiThemeColors& colors, bool info) {
    if (colors.background.lightnessF() < 0.5) return info ? kInfoInk : kErrorInk;
    return info ? colors.tone(Tone::success) : colors.error();
}

bool isLookupLength(const QString& token) {
    const auto length = token.toUcs4().size();
    return length >= kShortestInvite && length <= kLongestInvite;
}

class OtpCardState : public StateOf<TempiEmployeeOtpLoginCard> {
    void started() override {
        if (const auto pending = tempiRestorePendingEmployeeOtpStep(inputs().inviteToken.value_or(QString()))) {
            emailController_->set(pending->email);
            step_ = TempiEmployeeOtpStep::codeEntry;
            info_ = kCodeSent;
        }
        if (step_ == TempiEmployeeOtpStep::emailEntry) loadLinkIdentity(inputs().inviteToken.value_or(QString()));
    }

    void disposed() override {
        resendCountdown_.cancel();
        linkIdentity_.disposed = true;
    }

    bool busy() const { return isBusy(step_) || resending_ || linkIdentity_.loading; }
    bool canVerify() const { return !busy() && !verified_ && !tempiOtpDigitsOnly(codeController_->value()).isEmpty(); }

    Future<void> loadLinkIdentity(QString token) {
        if (!isLookupLength(token) || !SupabaseReady::clientOrNull()) co_return;
        set(linkIdentity_.loading, true);
        const auto found = co_await settle(withTimeout(tempiResolveEmployeeLinkEmail(token), kLookupLimit));
        if (linkIdentity_.disposed) co_return;
        if (found.ok() && found.value() && tempiEmployeeEmailLooksValid(*found.value())) {
            emailController_->set(found.value()->trimmed());
            linkIdentity_.emailLocked = true;
        }
        set(linkIdentity_.loading, false);
    }

    Future<void> sendOtp() {
        if (busy()) co_return;
        const bool resend = step_ == TempiEmployeeOtpStep::codeEntry;
        if (resend && resendSecondsLeft_ >= 1) co_return;
        const QString email = emailController_->value().trimmed();
        const QString invite = trimmed(inputs().inviteToken);
        if (!tempiEmployeeEmailLooksValid(email)) co_return showError(u"Adresse e-mail employé invalide."_s);
        if (invite.isEmpty()) co_return showError(u"Lien employé Tempiro invalide ou expiré."_s);

        verified_ = false;
        if (resend) {
            resending_ = true;
            codeController_->set(QString());
        } else {
            step_ = TempiEmployeeOtpStep::sendingCode;
        }
        error_.reset();
        set(info_, std::nullopt);

        const auto controller = inputs().sessionController;
        const QString route = inputs().route;
        try {
            const auto preflight =
                co_await TempiSupabaseEmployeeOtpService(controller->client()).preflight(email, invite);
            if (preflight.isReadyForOtp()) {
                tempiRememberPendingEmployeeOtpStep(email, invite);
                co_await controller->requestEmailOtp(email, TempiAgentLoginContract::employeeOtpRedirectTo(route));
                if (!mounted()) co_return;
                resending_ = false;
                step_ = TempiEmployeeOtpStep::codeEntry;
                ++codeFocus_;
                set(info_, kCodeSent);
                resendCountdown_.start(kResendSeconds, [this](int seconds) { set(resendSecondsLeft_, seconds); });
            } else if (mounted()) {
                resending_ = false;
                step_ = TempiEmployeeOtpStep::emailEntry;
                set(error_, tempiEmployeeOtpPreflightErrorMessage(preflight.message));
            }
        } catch (...) {
            tempiClearPendingEmployeeOtpStep();
            if (!mounted()) co_return;
            resending_ = false;
            if (!resend) step_ = TempiEmployeeOtpStep::emailEntry;
            set(error_, kCannotSend);
        }
    }

    void showError(const QString& message) {
        info_.reset();
        set(error_, message);
    }

    Future<void> verifyOtp() {
        if (busy() || verified_) co_return;
        const QString email = emailController_->value().trimmed();
        const QString code = tempiOtpDigitsOnly(codeController_->value());
        const QString invite = trimmed(inputs().inviteToken);
        if (email.isEmpty() || code.isEmpty() || invite.isEmpty()) co_return set(error_, u"Code OTP requis."_s);
        step_ = TempiEmployeeOtpStep::verifyingCode;
        info_.reset();
        set(error_, std::nullopt);
        const auto controller = inputs().sessionController;
        const QString route = inputs().route;
        const auto onSignedIn = inputs().onSignedIn;
        try {
            const bool signedIn = co_await controller->verifyEmailOtp(email, code);
            if (!mounted()) co_return;
            if (!signedIn) co_return showInvalidCode();
            // A sign-in made here is the user's own: it lifts a logout made on purpose.
            CorvanaExplicitLogoutMarker::clear();
            tempiRememberEmployeeOtpPostAuthRecovery(invite, route);
            verified_ = true;
            step_ = TempiEmployeeOtpStep::verifiedRecoveringSession;
            set(info_, u"Connexion employé validée. Ouverture de Tempiro..."_s);
            if (onSignedIn) onSignedIn();
        } catch (...) {
            if (mounted()) showUnverifiedCode();
        }
    }

    /// The service did not tell whether the code is right: it stays, for another try.
    void showUnverifiedCode() {
        if (verified_) return;
        step_ = TempiEmployeeOtpStep::codeEntry;
        info_.reset();
        set(error_, kVerificationUnanswered);
    }

    void showInvalidCode() {
        if (verified_) return;
        step_ = TempiEmployeeOtpStep::codeEntry;
        codeController_->set(QString());
        ++codeFocus_;
        info_.reset();
        set(error_, kInvalidCode);
    }

    /// What a paste adds around the digits goes; six digits verify by themselves, once.
    void handleCodeChanged(const QString& text) {
        const QString digits = tempiOtpDigitsOnly(text);
        if (digits != text) codeController_->set(digits);
        handleFieldChanged();
    }

    void handleFieldChanged() {
        rebuild();
        if (autoVerifyScheduled_ || step_ != TempiEmployeeOtpStep::codeEntry) return;
        if (!canVerify() || tempiOtpDigitsOnly(codeController_->value()).size() < kAutoVerifyDigits) return;
        autoVerifyScheduled_ = true;
        context().afterFrame([this, self = self()] {
            autoVerifyScheduled_ = false;
            if (mounted() && step_ == TempiEmployeeOtpStep::codeEntry && canVerify()) verifyOtp();
        });
    }

    void changeEmail() {
        resendCountdown_.cancel();
        tempiClearPendingEmployeeOtpStep();
        verified_ = false;
        resending_ = false;
        step_ = TempiEmployeeOtpStep::emailEntry;
        resendSecondsLeft_ = 0;
        codeController_->set(QString());
        info_.reset();
        set(error_, std::nullopt);
    }

    View build(Context) override {
        return TempiEmployeeOtpLoginControls{.emailController = emailController_,
                                             .codeController = codeController_,
                                             .emailLocked = linkIdentity_.emailLocked,
                                             .codeFocus = codeFocus_,
                                             .step = step_,
                                             .inviteLabel = tempiEmployeeOtpInviteLabel(inputs().inviteToken),
                                             .resendSecondsLeft = resendSecondsLeft_,
                                             .canVerify = canVerify(),
                                             .busy = busy(),
                                             .resending = resending_,
                                             .info = info_,
                                             .error = error_,
                                             .onSend = [this] { sendOtp(); },
                                             .onVerify = [this] { verifyOtp(); },
                                             .onChangeEmail = [this] { changeEmail(); },
                                             .onFieldChanged = [this] { handleFieldChanged(); },
                                             .onCodeChanged = [this](const QString& text) { handleCodeChanged(text); }};
    }

    TextController emailController_ = makeTextController();
    TextController codeController_ = makeTextController();
    int codeFocus_ = 0;
    TempiEmployeeOtpStep step_ = TempiEmployeeOtpStep::emailEntry;
    TempiOtpResendCountdown resendCountdown_;
    TempiEmployeeLinkIdentity linkIdentity_;
    int resendSecondsLeft_ = 0;
    bool resending_ = false;
    bool autoVerifyScheduled_ = false;
    bool verified_ = false;
    OptionalText info_;
    OptionalText error_;
};

} // namespace

View TempiEmployeeOtpLoginControls::build(Context context) const {
    const auto& colors = tempiColors(context);
    const bool postAuth = isPostAuth(step);
    const bool codeStep = step == TempiEmployeeOtpStep::codeEntry || step == TempiEmployeeOtpStep::verifyingCode;
    return Card{
        .name = u"tempi-employee-otp"_s,
        .child = Column{
            .gap = 14,
            .children = {Text{.text = u"Connexion employé Tempiro"_s, .style = TempiTextStyles::title()},
                         Text{.text = inviteLabel, .style = TempiTextStyles::body(colors.muted)},
                         when(!postAuth, TextField{.name = u"tempi-employee-email"_s,
                                                   .controller = emailController,
                                                   .label = u"Email employé"_s,
                                                   .icon = Icons::mail,
                                                   .enabled = !busy,
                                                   .readOnly = codeStep || emailLocked,
                                                   .onChanged = [onFieldChanged = onFieldChanged](
                                                                    const QString&) { onFieldChanged(); },
                                                   .onSubmitted = onSend}),
                         when(!postAuth && codeStep, TextField{.key = u"code-"_s + QString::number(codeFocus),
                                                               .name = u"tempi-employee-code"_s,
                                                               .controller = codeController,
                                                               .label = u"Code OTP"_s,
                                                               .enabled = !busy,
                                                               .autofocus = true,
                                                               .onChanged = onCodeChanged,
                                                               .onSubmitted = canVerify ? onVerify : Callback<>()}),
                         when(info || error, Text{.name = u"tempi-employee-status"_s,
                                                  .text = info.value_or(error.value_or(QString())),
                                                  .style = TempiTextStyles::strong(statusInk(colors, bool(info)))}),
                         primaryButton(), when(codeStep, secondaryActions())}}};
}

View TempiEmployeeOtpLoginControls::primaryButton() const {
    switch (step) {
    case TempiEmployeeOtpStep::verifiedRecoveringSession:
        return Button{.label = u"Ouverture de Tempiro..."_s, .kind = ButtonKind::filled, .busy = true};
    case TempiEmployeeOtpStep::codeEntry:
        return Button{.label = u"Se connecter avec le code OTP"_s,
                      .icon = Icons::verified_user,
                      .kind = ButtonKind::filled,
                      .onTap = canVerify ? onVerify : Callback<>()};
    case TempiEmployeeOtpStep::verifyingCode:
        return Button{.label = u"Connexion..."_s, .kind = ButtonKind::filled, .busy = true};
    case TempiEmployeeOtpStep::sendingCode:
        return Button{.label = u"Envoi du code..."_s, .kind = ButtonKind::filled, .busy = true};
    case TempiEmployeeOtpStep::emailEntry: break;
    }
    return Button{.label = u"Envoyer le code OTP"_s,
                  .icon = Icons::mark_email_read,
                  .kind = ButtonKind::filled,
                  .onTap = busy ? Callback<>() : onSend};
}

View TempiEmployeeOtpLoginControls::secondaryActions() const {
    const QString resendLabel = resending               ? u"Envoi du code..."_s
                                : resendSecondsLeft < 1 ? u"Renvoyer le code"_s
                                                        : u"Renvoyer dans %1 s"_s.arg(resendSecondsLeft);
    return Wrap{.gap = 8,
                .lineGap = 8,
                .children = {when(!emailLocked, Button{.label = u"Modifier l’adresse e-mail"_s,
                                                       .icon = Icons::edit,
                                                       .kind = ButtonKind::text,
                                                       .onTap = busy ? Callback<>() : onChangeEmail}),
                             Button{.name = u"tempi-employee-resend"_s,
                                    .label = resendLabel,
                                    .icon = Icons::refresh,
                                    .kind = ButtonKind::text,
                                    .busy = resending,
                                    .onTap = !busy && resendSecondsLeft <= 0 ? onSend : Callback<>()}}};
}

QString nameOf(TempiEmployeeOtpStep step) {
    static const char16_t* const kNames[] = {u"emailEntry", u"sendingCode", u"codeEntry", u"verifyingCode",
                                             u"verifiedRecoveringSession"};
    return u"TempiEmployeeOtpStep."_s + QString::fromUtf16(kNames[int(step)]);
}

bool isBusy(TempiEmployeeOtpStep step) {
    return step == TempiEmployeeOtpStep::sendingCode || step == TempiEmployeeOtpStep::verifyingCode ||
           step == TempiEmployeeOtpStep::verifiedRecoveringSession;
}

bool isPostAuth(TempiEmployeeOtpStep step) {
    return step == TempiEmployeeOtpStep::verifiedRecoveringSession;
}

std::shared_ptr<ViewState> TempiEmployeeOtpLoginCard::createState() {
    return std::make_shared<OtpCardState>();
}

QString tempiOtpDigitsOnly(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9') digits.append(c);
    return digits;
}

bool tempiEmployeeEmailLooksValid(const QString& text) {
    static const QRegularExpression pattern = anchoredPattern(u"[^@\\s]+@[^@\\s]+\\.[^@\\s]+"_s);
    const QString address = text.trimmed();
    return !address.isEmpty() && matches(pattern, address);
}

QString tempiEmployeeOtpInviteLabel(const OptionalText& inviteToken) {
    return isBlank(inviteToken) ? u"Lien employé Tempiro"_s : u"Lien employé Tempiro validé par invitation"_s;
}

QString tempiEmployeeOtpPreflightErrorMessage(const QString& message) {
    const QString text = message.trimmed();
    if (text.isEmpty() || text.compare(u"denied", Qt::CaseInsensitive) == 0)
        return u"Connexion employé Tempiro indisponible. Vérifiez l'adresse transmise à votre employeur ou "
               "contactez votre responsable."_s;
    return text;
}

void tempiRememberPendingEmployeeOtpStep(const QString& email, const QString& inviteToken) {
    WebStorage::setItem(kEmailKey, email.trimmed());
    WebStorage::setItem(kInviteKey, inviteToken.trimmed());
    WebStorage::setItem(kTimeKey, QString::number(epochMilliseconds(now())));
}

std::optional<TempiEmployeeOtpPendingStep> tempiRestorePendingEmployeeOtpStep(const QString& inviteToken) {
    const QString token = inviteToken.trimmed();
    if (token.isEmpty()) return {};
    const QString email = trimmed(WebStorage::getItem(kEmailKey));
    bool parsed = false;
    const qint64 at = trimmed(WebStorage::getItem(kTimeKey)).toLongLong(&parsed);
    if (trimmed(WebStorage::getItem(kInviteKey)) != token || email.isEmpty() || !parsed) return {};
    const qint64 age = epochMilliseconds(now()) - at;
    if (age >= 0 && age <= kPendingMilliseconds) return TempiEmployeeOtpPendingStep{email};
    tempiClearPendingEmployeeOtpStep();
    return {};
}

void tempiClearPendingEmployeeOtpStep() {
    for (const QString& key : {kEmailKey, kInviteKey, kTimeKey}) WebStorage::removeItem(key);
}

Future<OptionalText> tempiResolveEmployeeLinkEmail(QString inviteToken) {
    const auto client = SupabaseReady::clientOrNull();
    if (!client || !isLookupLength(inviteToken)) co_return std::nullopt;
    try {
        const Json answer =
            co_await client->rpc(u"tempi_employee_link_identity_v5"_s, {{"p_invite_token", inviteToken}}, kLookupLimit);
        const Json map = answer.isObject() ? answer : answer.items().value(0);
        const Json& allowed = map["allowed"];
        if (!allowed.isBool() || !allowed.asBool() || !map["email"].isString()) co_return std::nullopt;
        const QString email = map["email"].text();
        if (tempiEmployeeEmailLooksValid(email)) co_return email.trimmed();
    } catch (...) {
    }
    co_return std::nullopt;
}

void TempiOtpResendCountdown::start(int seconds, std::function<void(int)> onTick) {
    cancel();
    remaining_ = seconds;
    onTick(remaining_);
    timer_.startPeriodic(1s, [this, onTick = std::move(onTick)] {
        onTick(--remaining_);
        if (remaining_ < 1) cancel();
    });
}

} // namespace tempi
