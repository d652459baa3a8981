#include "domain/activity/tempi_online_user.h"

namespace tempi {

TempiOnlineUser TempiOnlineUser::fromMap(const Json& row) {
    return {
        .userUid = row["user_uid"].text(),
        .deviceId = row["device_id"].optText(),
        .platform = row["platform"].optText(),
        .hostname = row["hostname"].optText(),
        .appVersion = row["app_version"].optText(),
        .lastSeenAt = row["last_seen_at"].optInstant(),
        .isActive = row["is_active"].flag(),
        .isOnline = row["is_online"].flag(),
        .secondsSinceLastSeen = row["seconds_since_last_seen"].optInteger(),
        .lastActivityEndedAt = row["last_activity_ended_at"].optInstant(),
        .lastScreenshotAt = row["last_screenshot_at"].optInstant(),
        .displayName = row["display_name"].optText(),
        .email = row["email"].optText(),
    };
}

TempiOnlineUser TempiOnlineUser::copyWith(std::optional<Instant> screenshotAt) const {
    TempiOnlineUser copy = *this;
    if (screenshotAt) copy.lastScreenshotAt = screenshotAt;
    return copy;
}

} // namespace tempi
