// The period control: the dates in force, a step back or forward, the calendar and the presets.
#pragma once

#include "ui/view/view.h"
#include "viewmodel/tempi_date_presets.h"

namespace tempi {

struct TempiDateRangeSelector {
    TempiDatePreset preset = TempiDatePreset::today;
    DateRange range;
    bool canGoNext = false;
    /// One line with icons only, for the header.
    bool compact = false;
    Callback<TempiDatePreset> onPreset;
    Callback<DateRange> onCustomRange;
    Callback<> onPrevious;
    Callback<> onNext;

    View build(Context context) const;
};

} // namespace tempi
