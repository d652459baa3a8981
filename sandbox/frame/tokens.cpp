/*
 * Signs and checks JSON web tokens, and keeps the sessions that refresh tokens prolong.
 * openSession and refresh lead through rotate, which replaces the refresh token, to issue, which
 * signs an access token for the session. Closing a session leaves its refresh tokens in their
 * table, where they no longer find an open session. The secret is drawn for each Tokens object, so
 * another sandbox's tokens do not verify.
 */
#include "sandbox/frame/tokens.h"

#include "core/clock.h"
#include "sandbox/frame/services.h"

#include <QMessageAuthenticationCode>
#include <QUuid>

namespace tempi::sandbox {
namespace {

constexpr Duration kReuseGrace = 10s;
// This alphabet has no dot, so verify can split a token at its dots.
constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

} // namespace

QString randomToken() {
    return QUuid::createUuid().toString(QUuid::Id128);
}

const User* callerOf(Sandbox& sandbox, const Request& request) {
    // "Bearer abc" gives "abc"; a missing header gives empty text and so no user.
    const QString bearer = QString::fromUtf8(request.headers.value("authorization")).section(u' ', 1);
    if (bearer.isEmpty() || bearer == kPublicKey) return nullptr;
    return sandbox.company().findUser(sandbox.state<Tokens>().verify(bearer)["sub"].text());
}

QString Tokens::sign(JsonObject claims, Instant expiresAt) const {
    claims.set("iat", inSeconds(now().time_since_epoch())).set("exp", inSeconds(expiresAt.time_since_epoch()));
    const QByteArray text = QByteArray(R"({"alg":"HS256","typ":"JWT"})").toBase64(kBase64Url) + '.' +
                            Json(claims).toUtf8().toBase64(kBase64Url);
    return QString::fromLatin1(text + '.' + signatureOf(text));
}

Json Tokens::verify(const QString& token) const {
    const QList<QByteArray> parts = token.toUtf8().split('.');
    // The signature is checked over the text as received, before the claims are parsed.
    if (parts.size() != 3 || parts[2] != signatureOf(parts[0] + '.' + parts[1])) refuse("PGRST301", "Invalid JWT", 401);
    const Json claims = Json::parse(QByteArray::fromBase64(parts[1], kBase64Url));
    // A token whose exp is 100 is already refused at second 100.
    if (claims["exp"].integer64() <= inSeconds(now().time_since_epoch())) refuse("PGRST303", "JWT expired", 401);
    return claims;
}

IssuedTokens Tokens::openSession(const QString& userUid) {
    const QString sessionId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    sessions_.insert(sessionId, {.userUid = userUid});
    return rotate(sessionId);
}

IssuedTokens Tokens::refresh(const QString& refreshToken) {
    const RefreshToken known = refreshTokens_.value(refreshToken);
    // An unknown token yields an empty session id, so it is refused just like one whose session
    // was closed.
    if (!isOpen(known.sessionId)) refuse("refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found");
    if (!known.usedAt) {
        refreshTokens_[refreshToken].usedAt = now();
        return rotate(known.sessionId);
    }
    // Say A was exchanged for B. Sending A again returns B, however late, because A is B's parent.
    // Once B has been exchanged for C, A still gets C within ten seconds of its first use; after
    // that it closes the session, and C stops working too.
    if (sessions_[known.sessionId].parentToken == refreshToken || now() - *known.usedAt <= kReuseGrace)
        return issue(known.sessionId);
    closeSession(known.sessionId);
    refuse("refresh_token_already_used", "Invalid Refresh Token: Already Used");
}

void Tokens::closeSessionsOf(const QString& userUid) {
    sessions_.removeIf([&](const auto& session) { return session.value().userUid == userUid; });
}

// The session must exist, since operator[] would quietly create an empty one. The former active
// token becomes the parent; for a new session that is empty.
IssuedTokens Tokens::rotate(const QString& sessionId) {
    Session& session = sessions_[sessionId];
    session.parentToken = std::exchange(session.activeToken, randomToken());
    refreshTokens_.insert(session.activeToken, {.sessionId = sessionId});
    return issue(sessionId);
}

// Hands out the active refresh token unchanged, so a repeated refresh does not start another
// rotation.
IssuedTokens Tokens::issue(const QString& sessionId) const {
    const Session session = sessions_.value(sessionId);
    const Instant expiresAt = now() + accessLifetime;
    const JsonObject claims{
        {"sub", session.userUid}, {"aud", "authenticated"}, {"role", "authenticated"}, {"session_id", sessionId}};
    return {session.userUid, sign(claims, expiresAt), session.activeToken, expiresAt};
}

QByteArray Tokens::signatureOf(const QByteArray& text) const {
    return QMessageAuthenticationCode::hash(text, secret_, QCryptographicHash::Sha256).toBase64(kBase64Url);
}

} // namespace tempi::sandbox
