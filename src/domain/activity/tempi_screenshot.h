// One capture of a member's screen.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

struct TempiScreenshot {
    QString id;
    QString userUid;
    OptionalText deviceId;
    OptionalText devicePlatform;
    std::optional<Instant> capturedAt;
    OptionalText storagePath;
    OptionalText thumbPath;
    std::optional<int> width;
    std::optional<int> height;
    std::optional<qint64> bytes;
    OptionalText sha256;
    bool isHidden = false;
    OptionalText appName;
    OptionalText processName;
    OptionalText domain;
    OptionalText pageUrl;
    OptionalText windowTitle;

    static TempiScreenshot fromMap(const Json& row);

    TempiScreenshot copyWith(bool hidden) const;
    bool operator==(const TempiScreenshot&) const = default;
};

} // namespace tempi
