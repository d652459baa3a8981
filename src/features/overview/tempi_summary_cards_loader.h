// Chooses the totals that the summary cards show, and loads the planning and the shifts that they are set against.
#pragma once

#include "domain/activity/tempi_five_minute_bucket.h"
#include "ui/view/state.h"
#include "viewmodel/overview/tempi_overview_keys.h"

namespace tempi {

/// The buckets' totals when they are usable, else the certified summary's, else the last ones of the same scope.
struct TempiSummaryCardsLoader {
    QString key;
    std::shared_ptr<AdminTempiroVm> viewModel;
    TempiOverviewKeys keys;
    /// Of the period. Never null.
    TempiBucketList buckets;
    /// Loading or unavailable.
    bool bucketsPending = false;
    bool bucketsUnavailable = false;
    bool awaitingBuckets = false;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
