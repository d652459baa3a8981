/*
 * Converts users and sessions between JSON and memory, for the service's answers and for the
 * store. A session is written with a date and not a lifetime, since a lifetime read back in a
 * later run would start afresh and make an old token look new.
 */
#include "backend/auth_session.h"

#include "core/clock.h"

namespace tempi {
namespace {

// Missing, of another type or empty all fail alike, so fromJson yields no session without a user
// id and both tokens.
QString requiredText(const Json& value) {
    const auto text = value.ifString();
    if (!text || text->isEmpty()) throw FormatError(u"Invalid session."_s);
    return *text;
}

/// A lifetime is preferred to a date, since this computer's clock may be wrong.
Instant expiryOf(const Json& json) {
    // Counted from the moment of reading: 3600 read at 12:00 expires at 13:00.
    if (const auto seconds = json["expires_in"].optInteger()) return now() + std::chrono::seconds(*seconds);
    constexpr qint64 kFarthestSecond = qint64(1) << 40;
    // A negative date is raised to 0, the epoch, and so reads as long expired.
    return Instant(std::chrono::seconds(std::clamp<qint64>(json["expires_at"].integer64(), 0, kFarthestSecond)));
}

} // namespace

AuthUser AuthUser::fromJson(const Json& json) {
    return {.id = requiredText(json["id"]),
            .email = json["email"].optText(),
            .emailConfirmedAt = json["email_confirmed_at"].optInstant(),
            .appMetadata = json["app_metadata"],
            .userMetadata = json["user_metadata"]};
}

Json AuthUser::toJson() const {
    return JsonObject{{"id", id},
                      {"email", email},
                      {"email_confirmed_at", emailConfirmedAt},
                      {"app_metadata", appMetadata},
                      {"user_metadata", userMetadata}};
}

AuthSession AuthSession::fromJson(const Json& json) {
    return {.accessToken = requiredText(json["access_token"]),
            .refreshToken = requiredText(json["refresh_token"]),
            .expiresAt = expiryOf(json),
            .user = AuthUser::fromJson(json["user"])};
}

Json AuthSession::toJson() const {
    return JsonObject{{"access_token", accessToken},
                      {"refresh_token", refreshToken},
                      {"expires_at", inSeconds(expiresAt.time_since_epoch())},
                      {"user", user.toJson()}};
}

bool AuthSession::expiresWithin(Duration margin) const {
    // The limit itself counts: with a margin of zero, a session is expired from the very instant
    // of its date.
    return expiresAt <= now() + margin;
}

} // namespace tempi
