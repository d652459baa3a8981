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
    /// Builds under a `TempiHistoryDayAvailabilityScope` for these members.
    std::function<View(Context, const TempiProjectedBuckets&)> builder;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
