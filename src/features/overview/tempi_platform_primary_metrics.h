// The period's figures and timeline for one kind of device.
#pragma once

#include "domain/activity/tempi_five_minute_bucket.h"
#include "features/timeline/tempi_timeline_correction.h"
#include "ui/view/state.h"
#include "viewmodel/overview/tempi_overview_keys.h"

namespace tempi {

struct TempiPlatformPrimaryMetrics {
    std::shared_ptr<AdminTempiroVm> viewModel;
    TempiOverviewKeys keys;
    /// Of the period. Never null.
    TempiBucketList buckets;
    bool canAdjust = false;
    bool freshHeartbeat = false;
    // How the projection stands.
    bool ready = false;
    bool failed = false;
    bool includesToday = false;
    TempiSaveAdjustment onSaveAdjustment;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
