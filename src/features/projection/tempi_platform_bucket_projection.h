// Hands its builder one platform's buckets for the calendar around the dashboard's period, as they arrive.
#pragma once

#include "ui/view/view.h"
#include "viewmodel/buckets/tempi_bucket_projection_controller.h"

namespace tempi {

class AdminTempiroVm;

struct TempiPlatformBucketProjection {
    std::shared_ptr<AdminTempiroVm> vm;
    TempiAgentPlatformFilter platformFilter = TempiAgentPlatformFilter::all;
    /// Names the overview's scope and the platform.
    QString scopeKey;
    QString warmScopeKey;
    TempiBucketProjectionOperation operation;
    /// While set, nothing is read and the builder is handed this, outside any members' day availability: the buckets
    /// are not to be read yet. What the builder made keeps its place when the read begins, so that it is updated
    /// rather than built anew; a read that had begun is given up, and the next one starts afresh.
    std::optional<TempiProjectedBuckets> awaiting;
    /// Builds under a `TempiHistoryDayAvailabilityScope` for these members.
    std::function<View(Context, const TempiProjectedBuckets&)> builder;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
