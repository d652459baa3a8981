// Each workspace's timeline of future tolerance adjustments as the sandbox keeps it, which tests read directly.
#pragma once

#include <QHash>
#include <QList>

#include "sandbox/company/figures.h"

namespace tempi::sandbox {

struct ToleranceStep {
    int revision = 0;
    int additionalSeconds = 0;
    Epoch recordedAt = 0;

    /// The start of the next bucket.
    Epoch effectiveFrom() const { return (recordedAt / kBucketSeconds + 1) * kBucketSeconds; }
};

struct ToleranceTimeline {
    bool includesFuture = true;
    QList<ToleranceStep> steps; // the latest first
};

struct ToleranceTimelines {
    QHash<QString, ToleranceTimeline> byWorkspace;
};

} // namespace tempi::sandbox
