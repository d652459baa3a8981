// The requests of AuthClient that lead to a session. What happens to one afterwards is in auth_client.cpp.
#include "backend/auth_client.h"

#include "platform/crypto.h"

namespace tempi {
namespace {

// In hex these make 112 characters, within the 43 to 128 that PKCE allows for a verifier.
constexpr int kVerifierBytes = 56;

/// The service's own clients send this with every request that a captcha could guard; it stays empty here.
JsonObject guarded(JsonObject body) {
    return body.set("gotrue_meta_security", JsonObject{});
}

} // namespace

Future<AuthResponse> AuthClient::signInWithPassword(QString email, QString password) {
    return signInWith(requestToken(u"password"_s, guarded({{"email", email}, {"password", password}})));
}

Future<AuthResponse> AuthClient::signUp(SignUpRequest request) {
    // Taken before the request goes out: a sign-in or sign-out during the wait makes this turn
    // outdated, and adopt then throws instead of replacing the session.
    const auto turn = sessionTurns_.next();
    const Json answer =
        co_await postWithChallenge(u"/signup"_s, request.emailRedirectTo,
                                   {{"email", request.email}, {"password", request.password}, {"data", JsonObject{}}});
    // Without a token the answer is the user itself, at the top level; with one, the user sits
    // under "user", where AuthSession::fromJson looks for it.
    if (!answer.contains("access_token")) co_return AuthResponse{.user = AuthUser::fromJson(answer)};
    const AuthSession session = AuthSession::fromJson(answer);
    if (request.accepts && !request.accepts(session)) co_return AuthResponse{.user = session.user};
    co_return co_await adopt(session, turn);
}

Future<void> AuthClient::signInWithOtp(OtpRequest request) {
    co_await postWithChallenge(
        u"/otp"_s, request.emailRedirectTo,
        {{"email", request.email}, {"data", request.data}, {"create_user", request.shouldCreateUser}});
}

Future<AuthResponse> AuthClient::verifyOtp(QString email, QString code, OtpType type, SessionCheck accepts) {
    const char* kind = type == OtpType::signup ? "signup" : "email";
    return signInWith(post(u"/verify"_s, {}, guarded({{"email", email}, {"token", code}, {"type", kind}})),
                      std::move(accepts));
}

Future<void> AuthClient::resetPasswordForEmail(QString email) {
    co_await postWithChallenge(u"/recover"_s, {}, {{"email", email}});
}

Future<AuthResponse> AuthClient::exchangeCodeForSession(QString code) {
    // Only postWithChallenge writes a verifier, so none here means that no request made on this
    // computer is waiting for a code.
    const auto verifier = co_await stores_.pkce->read();
    if (!verifier) throw AuthError(0, u"bad_code_verifier"_s, u"No sign-in was started on this computer."_s);
    auto response = co_await signInWith(requestToken(u"pkce"_s, {{"auth_code", code}, {"code_verifier", *verifier}}));
    // Reached only once the sign-in has succeeded; a failed exchange throws above and leaves the
    // verifier for another try.
    stores_.pkce->remove();
    co_return response;
}

// Sends the token once. The retries of redeemRefreshToken would not serve here, as they stop when
// the token is not the one of the current session.
Future<AuthResponse> AuthClient::setSession(QString refreshToken) {
    return signInWith(requestToken(u"refresh_token"_s, {{"refresh_token", refreshToken}}));
}

Future<AuthResponse> AuthClient::signInWith(Future<Json> answer, SessionCheck accepts) {
    // Of two sign-ins under way, the later holds the latest turn. The answer to the earlier one is
    // still read, but adopt turns it away with session_missing.
    const auto turn = sessionTurns_.next();
    const AuthSession session = AuthSession::fromJson(co_await answer);
    if (accepts && !accepts(session)) co_return AuthResponse{.user = session.user};
    co_return co_await adopt(session, turn);
}

Future<Json> AuthClient::requestToken(const QString& grantType, JsonObject body) {
    return post(u"/token"_s, {{u"grant_type"_s, grantType}}, std::move(body));
}

Future<Json> AuthClient::postWithChallenge(QString path, std::optional<QString> redirectTo, JsonObject body) {
    const QByteArray verifier = secureRandomBytes(kVerifierBytes).toHex();
    // Stored before the request is sent, because the e-mailed link may be opened after this run
    // has ended and can't be redeemed without it.
    co_await stores_.pkce->write(QString::fromLatin1(verifier));
    // The hash covers the hex text and not the raw bytes, since that text is what
    // exchangeCodeForSession later sends as code_verifier for the service to hash and compare.
    body.set("code_challenge", base64Url(sha256(verifier))).set("code_challenge_method", "s256");
    UriQuery query;
    if (redirectTo) query.add(u"redirect_to"_s, *redirectTo);
    co_return co_await post(path, query, guarded(std::move(body)));
}

Future<Json> AuthClient::post(QString path, UriQuery query, JsonObject body, std::optional<QString> bearer) {
    HttpHeaders headers = config_.headers(bearer);
    headers.insert("x-supabase-api-version", "2024-01-01");
    const auto response =
        co_await sendHttp(HttpRequest::postJson(config_.endpoint(u"/auth/v1"_s + path, query), body, headers));
    // The error is what redeemRefreshToken and refresh judge by its status, to try again, keep the
    // session or end it.
    if (!response.ok()) throw AuthError::from(response);
    co_return co_await decodeJson(response.body);
}

} // namespace tempi
