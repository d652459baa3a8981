// The three input counters as lines over time, and the legend that switches them.
#pragma once

#include "domain/activity/tempi_input_series.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiInputLines {
    bool showMouseMoves = true;
    bool showClicks = true;
    bool showKeyboard = true;
};

struct TempiInputLineChart {
    static constexpr int kHeight = 250;

    QList<TempiInputSeriesPoint> series;
    TempiInputLines shown;

    View build(Context) const;
};

struct TempiInputLegend {
    TempiInputLines shown;
    Callback<TempiInputLines> onChanged;

    View build(Context) const;
};

} // namespace tempi
