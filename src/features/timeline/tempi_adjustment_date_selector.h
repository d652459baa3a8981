// The days that an addition is repeated on.
#pragma once

#include "domain/timeline/tempi_adjustment_time.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiTimelineAdjustmentDateSelector {
    TempiTimelineAdjustmentDatePlan plan;
    Callback<TempiTimelineAdjustmentDatePlan> onChanged;

    View build(Context context) const;
};

} // namespace tempi
