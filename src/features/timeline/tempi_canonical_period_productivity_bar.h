// A period of several days, folded into one typical day.
#pragma once

#include "core/callback.h"
#include "domain/activity/tempi_five_minute_bucket.h"
#include "ui/view/view.h"

namespace tempi {

/// A compact summary in scope takes the place of the buckets; a refused one hides the bar.
struct TempiCanonicalPeriodProductivityBar {
    TempiBucketList buckets;
    DateRange range;
    bool loading = false;
    bool failed = false;
    Callback<> onRetry;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
