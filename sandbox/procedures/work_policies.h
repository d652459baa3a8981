// What a workspace's standard hours, capture policy and owner's reference day hold, which tests read directly.
#pragma once

#include <QHash>
#include <QMap>

#include "core/json.h"

namespace tempi::sandbox {

struct WorkPolicies {
    JsonObject schedule{{"active_days", QList{1, 2, 3, 4, 5, 6}}, {"work_start_time_local", "08:00:00"},
                        {"work_end_time_local", "17:00:00"},      {"late_tolerance_minutes", 5},
                        {"early_leave_tolerance_minutes", 10},    {"policy_enabled", true}};
    QMap<QString, JsonObject> overrides; // by user uid
    /// Its generation counts the saves, from 1.
    JsonObject capture{{"captures_enabled", true},
                       {"android_capture_interval_seconds", 900},
                       {"windows_capture_interval_seconds", 900},
                       {"idle_timeout_seconds", 300},
                       {"generation", 1}};
    std::optional<int> ownerMinutes;
    int ownerRevision = 0;
};

struct AllWorkPolicies {
    QHash<QString, WorkPolicies> byWorkspace;
};

} // namespace tempi::sandbox
