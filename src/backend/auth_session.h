// The signed-in user and the tokens that prove it.
#pragma once

#include "core/json.h"

namespace tempi {

struct AuthUser {
    QString id;
    std::optional<QString> email;
    std::optional<Instant> emailConfirmedAt;
    Json appMetadata;
    Json userMetadata;

    /// Throws a FormatError when there is no id.
    static AuthUser fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const AuthUser&) const = default;
};

struct AuthSession {
    QString accessToken;
    QString refreshToken;
    Instant expiresAt;
    AuthUser user;

    /// Reads the service's answer, or what toJson wrote. Throws a FormatError when a part is missing.
    static AuthSession fromJson(const Json& json);
    Json toJson() const;

    bool isExpired() const { return expiresWithin({}); }
    bool expiresWithin(Duration margin) const;

    bool operator==(const AuthSession&) const = default;
};

/// What a sign-up or a verified code gives. A sign-up that awaits its confirmation has no session.
struct AuthResponse {
    std::optional<AuthUser> user;
    std::optional<AuthSession> session;
};

enum class AuthEvent { initialSession, signedIn, tokenRefreshed, signedOut };

struct AuthState {
    AuthEvent event;
    std::optional<AuthSession> session;
};

} // namespace tempi
