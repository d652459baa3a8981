/*
 * Runs the account forms against the backend's auth client. tempiLoadIdentityAuth is the way in:
 * it builds the service only after the backend's contract has been read. Registering and verifying
 * a code both hand confirmedAs to the client, to judge a session before it is kept, and then have
 * isVerifiedUser compare the answer with the user the client now holds. Addresses are trimmed for
 * sending and compared in normalized form.
 */
#include "access/identity/tempi_account_auth.h"

#include "access/corvana_sso_handoff.h"
#include "access/identity/tempi_identity_api.h"
#include "access/supabase_ready.h"

namespace tempi {
namespace {

using Challenge = TempiAccountChallenge;

constexpr Duration kContractLimit = 8s;

} // namespace

// hostForApp throws an ArgumentError when no dashboard host is deployed, and the constructor,
// which calls this for its comparison, then fails as well.
Uri TempiNativeEmailCallback::redirectUri() {
    return Uri::https(CorvanaSsoHandoff::hostForApp(u"tempi"_s), u"/"_s, {{u"cv_identity_callback"_s, u"1"_s}});
}

TempiSupabaseAccountAuth::TempiSupabaseAccountAuth(std::shared_ptr<BackendClient> client, const Uri& emailRedirect)
    : client_(std::move(client)), emailRedirect_(emailRedirect.toString()) {
    if (emailRedirect != TempiNativeEmailCallback::redirectUri())
        throw ArgumentError(u"Invalid Tempi email callback"_s);
}

// Not a coroutine: it hands on the auth client's future, and the refusal of a registration is a
// failed future too, so callers handle one kind of failure.
Future<void> TempiSupabaseAccountAuth::requestCode(Challenge challenge, QString email) {
    AuthClient& auth = client_->auth();
    switch (challenge) {
    case Challenge::recovery: return auth.resetPasswordForEmail(email.trimmed());
    case Challenge::signIn:
        // With shouldCreateUser off, an address without an account does not get one by asking for
        // a code.
        return auth.signInWithOtp(
            {.email = email.trimmed(), .emailRedirectTo = emailRedirect_, .shouldCreateUser = false});
    case Challenge::registration: return Future<void>::failed(StateError(u"Registration requires explicit signup"_s));
    }
    Q_UNREACHABLE();
}

Future<bool> TempiSupabaseAccountAuth::register_(QString email, QString password) {
    // Refused before anything is sent, so that a registration cannot replace the session of
    // whoever is signed in.
    if (client_->auth().currentSession()) throw StateError(u"Sign out before registering another account"_s);
    const auto answer =
        co_await client_->auth().signUp({email.trimmed(), password, emailRedirect_, confirmedAs(email)});
    // An answer without a session gives false, which tells the form that a code is still needed.
    co_return isVerifiedUser(answer, email);
}

Future<bool> TempiSupabaseAccountAuth::verifyCode(Challenge challenge, QString code, QString email) {
    if (challenge == Challenge::recovery) throw StateError(u"Recovery requires the verified email link"_s);
    // A code from a registration and one from a sign-in are different types to the backend, so the
    // challenge must be the one the code was requested for.
    const OtpType type = challenge == Challenge::registration ? OtpType::signup : OtpType::email;
    co_return isVerifiedUser(
        co_await client_->auth().verifyOtp(email.trimmed(), code.trimmed(), type, confirmedAs(email)), email);
}

// Checked before the session is taken up: a session of another or an unconfirmed account must not be stored, to
// be found signed in at the next start.
SessionCheck TempiSupabaseAccountAuth::confirmedAs(const QString& email) {
    // Captures the address by value, because the check runs during the request and must not depend
    // on the caller's reference.
    return [email](const AuthSession& session) {
        return session.user.emailConfirmedAt && normalized(session.user.email) == normalized(email);
    };
}

Future<void> TempiSupabaseAccountAuth::updatePassword(QString) {
    return Future<void>::failed(StateError(u"Verified recovery session required"_s));
}

// Comparing with the client's user id makes sure that the session now in use is the one from this
// answer.
bool TempiSupabaseAccountAuth::isVerifiedUser(const AuthResponse& answer, const QString& email) const {
    return answer.session && answer.user && answer.user->id == client_->userId() && answer.user->emailConfirmedAt &&
           normalized(answer.user->email) == normalized(email);
}

Future<std::shared_ptr<TempiSupabaseAccountAuth>> tempiLoadIdentityAuth() {
    const auto client = SupabaseReady::client();
    // Awaited before the service is made, so that a failed or late contract leaves the caller with
    // no service.
    co_await withTimeout(TempiIdentityApi::supabase(client)->authContract(), kContractLimit);
    co_return std::make_shared<TempiSupabaseAccountAuth>(client, TempiNativeEmailCallback::redirectUri());
}

} // namespace tempi
