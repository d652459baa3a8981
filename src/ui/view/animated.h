// A number that glides to its new value on the program's clock.
#pragma once

#include "core/instant.h"
#include "ui/view/view.h"

namespace tempi {

/// Eases out. In an inactive subtree it jumps.
struct Animated {
    QString key;
    double value = 0;
    /// Where it starts when it first appears; by default already at `value`.
    std::optional<double> from;
    Duration duration = 180ms;
    std::function<View(double value)> builder;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
