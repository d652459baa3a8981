// A line chart and a ring chart. Both explain what the pointer rests on.
#pragma once

#include <QColor>
#include <QMap>

#include "ui/view/view.h"

namespace tempi {

struct ChartLine {
    QColor color;
    /// One for each position.
    QList<double> values;
};

/// The functions are called when painting, so they capture values.
struct LineChart {
    QString name;
    int count = 0;
    QList<ChartLine> lines;
    /// The positions written under the axis, and their texts. A label that would overlap the one before is left out.
    QMap<int, QString> labels;
    int height = 250;
    std::function<QString(int position)> tooltipAt;

    View build(Context context) const;
};

struct RingSlice {
    double value = 0;
    QColor color;
    /// Written on the slice where it fits.
    QString label;
    QString tooltip;
};

struct RingChart {
    QString name;
    QList<RingSlice> slices;
    int size = 220;
    /// In the hole.
    View center;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
