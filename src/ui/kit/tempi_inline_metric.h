// Small figures that stand on one line, and the strip that holds them.
#pragma once

#include "ui/kit/icon.h"

namespace tempi {

struct TempiInlineMetric {
    Icons icon = Icons::none;
    QString label;
    QString value;

    View build(Context) const;
};

/// Fills the width there is, and scrolls sideways rather than give its child less than `minWidth`.
struct TempiCompactPerformanceStrip {
    int minWidth = 0;
    View child;

    View build(Context) const;
};

} // namespace tempi
