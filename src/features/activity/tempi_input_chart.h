// The three input counters as lines over time, and the legend that switches them.
#pragma once

#include "core/text.h"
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
    /// The dashboard's, on whose clock the periods are read.
    OptionalText timezone;

    View build(Context) const;
};

/// The axis of a series: its hours when it lies within one day, else its dates, each told once, at most eight.
QMap<int, QString> tempiInputAxisLabels(const QList<TempiInputSeriesPoint>& series, const OptionalText& timezone);

struct TempiInputLegend {
    TempiInputLines shown;
    Callback<TempiInputLines> onChanged;

    View build(Context) const;
};

} // namespace tempi
