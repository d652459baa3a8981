// What the measurements of a whole window share: the longest pause of the event loop during a load, and the longest
// frame while a view scrolls from end to end.
#pragma once

#include "figures.h"
#include "stall_watch.h"

#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <iomanip>
#include <vector>

#include "support/ui/window_driver.h"

namespace tempi {

/// Each scroll is timed so many times, and its figure is the median of their longest frames: on a shared computer
/// one frame in a thousand meets a slow moment.
inline constexpr int kScrollRounds = 3;
/// What a notch of the wheel scrolls.
inline constexpr int kStep = 84;

inline double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

inline QScrollBar* barAlong(const WindowDriver& window, Qt::Orientation axis) {
    QScrollBar* found = nullptr;
    // The page's own bar is the first upright one; the grid's is the one with the most to scroll.
    for (QScrollBar* bar : window.host().findChildren<QScrollBar*>())
        if (bar->orientation() == axis && bar->isVisible() && (!found || bar->maximum() > found->maximum()))
            found = bar;
    return found;
}

/// The longest step, from the scrolling to the painted window, from one end of the bar to the other. `settle` lets the
/// window do what the step asked of it: on the virtual clock, or on the real one.
inline double longestFrameMs(WindowDriver& window, Qt::Orientation axis, const std::function<void()>& settle) {
    QScrollBar* bar = barAlong(window, axis);
    double longest = 0;
    bar->setValue(0);
    settle();
    for (int value = 0; value < bar->maximum();) {
        value = std::min(bar->maximum(), value + kStep);
        const double start = wallMs();
        bar->setValue(value);
        settle();
        window.host().repaint();
        longest = std::max(longest, wallMs() - start);
    }
    return longest;
}

inline double longestFrameMs(WindowDriver& window, const std::function<void()>& settle = [] { pump(); }) {
    std::vector<double> rounds;
    for (int round = 0; round < kScrollRounds; ++round)
        rounds.push_back(
            std::max(longestFrameMs(window, Qt::Vertical, settle), longestFrameMs(window, Qt::Horizontal, settle)));
    return median(rounds);
}

} // namespace tempi
