// The certified summary of the period in view, and how its read stands.
#pragma once

#include "core/errors.h"
#include "domain/activity/tempi_compact_period.h"
#include "ui/view/context.h"

namespace tempi {

struct TempiCompactPeriodScope {
    std::shared_ptr<const TempiCompactPeriodSummary> summary;
    /// The backend refused the read for this user, workspace and members.
    bool denied = false;
    /// The period is served by the summary rather than by buckets.
    bool compactExpected = false;
    /// A remembered summary is shown while a fresh one is awaited.
    bool provisional = false;
    std::optional<Failure> preparationTimeout;
    /// Tells the host that the period's buckets are ready. It is the same operation for as long as the host lives.
    std::shared_ptr<const Callback<>> onDetailReady;

    static std::shared_ptr<const TempiCompactPeriodScope> maybeOf(const Context& context) {
        return context.find<TempiCompactPeriodScope>();
    }

    bool operator==(const TempiCompactPeriodScope&) const = default;
};

} // namespace tempi
