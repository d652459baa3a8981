// The employee's sign-in with a code sent by e-mail, on the employee path of the connect route.
#pragma once

#include "access/tempi_session_controller.h"
#include "core/clock.h"
#include "core/text.h"
#include "ui/kit/text_field.h"
#include "ui/view/view.h"

namespace tempi {

enum class TempiEmployeeOtpStep { emailEntry, sendingCode, codeEntry, verifyingCode, verifiedRecoveringSession };

bool isBusy(TempiEmployeeOtpStep step);
/// "TempiEmployeeOtpStep." and the step's name.
QString nameOf(TempiEmployeeOtpStep step);
bool isPostAuth(TempiEmployeeOtpStep step);

struct TempiEmployeeOtpLoginCard {
    std::shared_ptr<TempiSupabaseSessionController> sessionController;
    /// The route that the agent asked for, with its query.
    QString route;
    Callback<> onSignedIn;
    OptionalText inviteToken;

    static std::shared_ptr<ViewState> createState();
};

/// The card's look, from its state.
struct TempiEmployeeOtpLoginControls {
    TextController emailController;
    TextController codeController;
    bool emailLocked = false;
    /// Raised each time the card gives the code field the focus: the field is made anew, and takes it.
    int codeFocus = 0;
    TempiEmployeeOtpStep step = TempiEmployeeOtpStep::emailEntry;
    QString inviteLabel;
    int resendSecondsLeft = 0;
    bool canVerify = false;
    bool busy = false;
    bool resending = false;
    OptionalText info;
    OptionalText error;
    Callback<> onSend;
    Callback<> onVerify;
    Callback<> onChangeEmail;
    Callback<> onFieldChanged;
    /// The code field's edits: the card strips them to digits.
    Callback<QString> onCodeChanged;

    View build(Context context) const;

private:
    View primaryButton() const;
    View secondaryActions() const;
};

/// The lookup of the employee's address from the invitation.
struct TempiEmployeeLinkIdentity {
    bool loading = false;
    /// The address came from the invitation and may not be changed.
    bool emailLocked = false;
    bool disposed = false;
};

QString tempiOtpDigitsOnly(const QString& text);
bool tempiEmployeeEmailLooksValid(const QString& text);
QString tempiEmployeeOtpInviteLabel(const OptionalText& inviteToken);
QString tempiEmployeeOtpPreflightErrorMessage(const QString& message);

/// A code request under way, kept for ten minutes so that the card can be left and opened again.
struct TempiEmployeeOtpPendingStep {
    QString email;
    bool operator==(const TempiEmployeeOtpPendingStep&) const = default;
};
void tempiRememberPendingEmployeeOtpStep(const QString& email, const QString& inviteToken);
std::optional<TempiEmployeeOtpPendingStep> tempiRestorePendingEmployeeOtpStep(const QString& inviteToken);
void tempiClearPendingEmployeeOtpStep();

/// The employee's address that the invitation names; none on any failure.
Future<OptionalText> tempiResolveEmployeeLinkEmail(QString inviteToken);

/// Reports `seconds` at once, then one less each second down to 0.
class TempiOtpResendCountdown {
public:
    void start(int seconds, std::function<void(int)> onTick);
    void cancel() { timer_.stop(); }

private:
    Timer timer_;
    int remaining_ = 0;
};

} // namespace tempi
