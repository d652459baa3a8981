// The presence of one member on one device.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

struct TempiOnlineUser {
    QString userUid;
    OptionalText deviceId;
    OptionalText platform;
    OptionalText hostname;
    OptionalText appVersion;
    std::optional<Instant> lastSeenAt;
    bool isActive = false;
    bool isOnline = false;
    std::optional<int> secondsSinceLastSeen;
    std::optional<Instant> lastActivityEndedAt;
    std::optional<Instant> lastScreenshotAt;
    OptionalText displayName;
    OptionalText email;

    static TempiOnlineUser fromMap(const Json& row);

    /// A copy with that last screenshot time, or with its own when none is given.
    TempiOnlineUser copyWith(std::optional<Instant> screenshotAt) const;
    bool operator==(const TempiOnlineUser&) const = default;
};

} // namespace tempi
