// The platform's runtime policy and each workspace's fraud settings as the sandbox keeps them, which tests read
// directly.
#pragma once

#include <QHash>

#include "core/json.h"

namespace tempi::sandbox {

struct SettingsPolicies {
    JsonObject runtime{{"screenshots_enabled", true},
                       {"screenshot_interval_minutes", 15},
                       {"url_tracking_enabled", true},
                       {"activity_tracking_enabled", true}};
    bool toleranceAppliesToHistory = true;
    QHash<QString, JsonObject> fraudByWorkspace;
};

} // namespace tempi::sandbox
