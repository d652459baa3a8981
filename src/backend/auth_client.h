// Signs users in and out, and keeps their session stored and fresh. A refusal is an AuthError.
#pragma once

#include "backend/auth_session.h"
#include "backend/auth_store.h"
#include "backend/backend_config.h"
#include "backend/service_errors.h"
#include "core/generation.h"
#include "core/notifier.h"

namespace tempi {

enum class OtpType { email, signup };

struct OtpRequest {
    QString email;
    std::optional<QString> emailRedirectTo;
    bool shouldCreateUser = true;
    JsonObject data;
};

/// Whether the session that an answer opens is the one that was asked for. One that is not is neither taken up nor
/// stored: the answer comes back with its user and without a session.
using SessionCheck = std::function<bool(const AuthSession&)>;

struct SignUpRequest {
    QString email;
    QString password;
    std::optional<QString> emailRedirectTo;
    SessionCheck accepts;
};

class AuthClient : public Shared {
public:
    AuthClient(BackendConfig config, AuthStores stores) : config_(std::move(config)), stores_(std::move(stores)) {}

    const std::optional<AuthSession>& currentSession() const { return session_; }
    std::optional<AuthUser> currentUser() const;
    std::optional<QString> currentUserId() const;
    const Stream<AuthState>& onAuthStateChange() const { return changes_; }

    /// Takes up the stored session, without waiting for the network. A damaged one is discarded.
    Future<void> restoreSession();

    Future<AuthResponse> signInWithPassword(QString email, QString password);
    Future<AuthResponse> signUp(SignUpRequest request);
    /// Has a one-time code sent by e-mail.
    Future<void> signInWithOtp(OtpRequest request);
    Future<AuthResponse> verifyOtp(QString email, QString code, OtpType type, SessionCheck accepts = {});
    Future<void> resetPasswordForEmail(QString email);
    /// Redeems the code of an e-mailed link with the verifier of the latest request.
    Future<AuthResponse> exchangeCodeForSession(QString code);
    /// Signs in with a refresh token obtained elsewhere.
    Future<AuthResponse> setSession(QString refreshToken);

    /// Callers share one flight. A refusal ends the session once its access token has expired.
    Future<AuthSession> refreshSession();

    /// The token for a request, refreshed first when it is about to expire; none when signed out.
    Future<std::optional<QString>> accessToken();

    /// Changes with every session and every token that the client holds.
    int tokenIssue() const { return tokenIssue_; }

    /// The backend refused the token of `issue` before its time, having forgotten its sessions or changed its key: the
    /// token to try once more with, after one refresh that the requests refused together share. A refusal of that
    /// refresh ends the session. None when there is nothing to try, or the session is now someone else's.
    Future<std::optional<QString>> renewRejectedToken(int issue);

    /// Forgets the session at once, in memory and in the store, then tells the service. Either failure reaches the
    /// caller, who is signed out all the same.
    Future<void> signOut();

private:
    Future<Json> post(QString path, UriQuery query, JsonObject body, std::optional<QString> bearer = {});
    Future<Json> postWithChallenge(QString path, std::optional<QString> redirectTo, JsonObject body);
    Future<Json> requestToken(const QString& grantType, JsonObject body);
    Future<Json> redeemRefreshToken(QString refreshToken);
    Future<AuthResponse> signInWith(Future<Json> answer, SessionCheck accepts = {});
    Future<AuthResponse> adopt(AuthSession session, Generation::Turn turn);
    Future<AuthSession> refresh(QString refreshToken);
    Future<void> store(AuthSession session);
    Future<void> forgetSession();
    bool holds(const QString& refreshToken) const { return session_ && session_->refreshToken == refreshToken; }
    void change(AuthEvent event, std::optional<AuthSession> session);
    void refreshIfDue();
    bool hasExpired() const;

    struct Refresh {
        QString refreshToken;
        Future<AuthSession> outcome;
    };

    BackendConfig config_;
    AuthStores stores_;
    std::optional<AuthSession> session_;
    std::optional<Refresh> refresh_;
    int tokenIssue_ = 0;
    /// The backend holds its token for expired whatever its date says, so that the refresh it needs is final.
    std::optional<int> rejectedIssue_;
    /// Advanced by each sign-in and sign-out: the answer to an earlier one that arrives later changes nothing.
    Generation sessionTurns_;
    Timer refreshTimer_;
    Stream<AuthState> changes_;
};

} // namespace tempi
