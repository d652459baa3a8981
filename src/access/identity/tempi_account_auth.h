// Creating an account, signing in with an e-mailed code, and recovering an account.
#pragma once

#include "backend/backend_client.h"

namespace tempi {

enum class TempiAccountChallenge { registration, signIn, recovery };

class TempiAccountAuthService : public Shared {
public:
    /// Has a code, or recovery instructions, sent. A registration's code comes only with `register_`.
    virtual Future<void> requestCode(TempiAccountChallenge challenge, QString email) = 0;
    /// True when the account is already confirmed and signed in; false when a code must confirm it.
    virtual Future<bool> register_(QString email, QString password) = 0;
    /// Whether the code signed that very user in. A recovery has no code.
    virtual Future<bool> verifyCode(TempiAccountChallenge challenge, QString code, QString email) = 0;
    /// Always refused: a new password is chosen through the recovery link.
    virtual Future<void> updatePassword(QString password) = 0;
};

namespace TempiNativeEmailCallback {
/// Where the links of the account e-mails lead.
Uri redirectUri();
} // namespace TempiNativeEmailCallback

class TempiSupabaseAccountAuth final : public TempiAccountAuthService {
public:
    /// Throws an ArgumentError for any redirect but the dashboard's own callback.
    TempiSupabaseAccountAuth(std::shared_ptr<BackendClient> client, const Uri& emailRedirect);

    Future<void> requestCode(TempiAccountChallenge challenge, QString email) override;
    Future<bool> register_(QString email, QString password) override;
    Future<bool> verifyCode(TempiAccountChallenge challenge, QString code, QString email) override;
    Future<void> updatePassword(QString password) override;

private:
    bool isVerifiedUser(const AuthResponse& answer, const QString& email) const;
    static SessionCheck confirmedAs(const QString& email);

    std::shared_ptr<BackendClient> client_;
    QString emailRedirect_;
};

/// Fails unless the backend confirms, within 8 s, that its authentication is set up as the forms expect.
Future<std::shared_ptr<TempiSupabaseAccountAuth>> tempiLoadIdentityAuth();

} // namespace tempi
