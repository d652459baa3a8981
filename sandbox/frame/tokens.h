// Signed tokens, and the sessions whose refresh tokens rotate. Reached through `sandbox.state<Tokens>()`.
#pragma once

#include "sandbox/frame/message.h"

#include <QHash>

namespace tempi::sandbox {

/// Random hexadecimal digits.
QString randomToken();

struct IssuedTokens {
    QString userUid;
    QString accessToken;
    QString refreshToken;
    Instant expiresAt;
};

class Tokens {
public:
    Duration accessLifetime = 1h;

    /// A JSON web token that holds the claims and an expiry.
    QString sign(JsonObject claims, Instant expiresAt) const;
    /// Refuses a forged token with PGRST301 and an expired one with PGRST303.
    Json verify(const QString& token) const;

    IssuedTokens openSession(const QString& userUid);
    /// A token serves once. Reuse revokes its session, unless it is recent or the active token's parent.
    IssuedTokens refresh(const QString& refreshToken);
    bool isOpen(const QString& sessionId) const { return sessions_.contains(sessionId); }
    void closeSession(const QString& sessionId) { sessions_.remove(sessionId); }
    void closeSessionsOf(const QString& userUid);

private:
    struct Session {
        QString userUid;
        QString activeToken;
        QString parentToken;
    };
    struct RefreshToken {
        QString sessionId;
        std::optional<Instant> usedAt;
    };

    IssuedTokens rotate(const QString& sessionId);
    IssuedTokens issue(const QString& sessionId) const;
    QByteArray signatureOf(const QByteArray& text) const;

    QByteArray secret_ = randomToken().toLatin1();
    QHash<QString, Session> sessions_;
    QHash<QString, RefreshToken> refreshTokens_;
};

} // namespace tempi::sandbox
