// What the measurements of a whole window share: the longest pause of the event loop during a load, and the longest
// frame while a view scrolls from end to end.
#pragma once

#include "figures.h"

#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <iomanip>
#include <vector>

#include "support/ui/window_driver.h"

namespace tempi {

inline constexpr auto kHeartbeat = std::chrono::milliseconds(2);
inline constexpr double kListedPauseMs = 25;
/// Each scroll is timed so many times, and its figure is the median of their longest frames: on a shared computer
/// one frame in a thousand meets a slow moment.
inline constexpr int kScrollRounds = 3;
/// What a notch of the wheel scrolls.
inline constexpr int kStep = 84;

inline double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// The longest time for which the event loop could not serve a timer.
class StallWatch {
public:
    explicit StallWatch(bool listsPauses) {
        heartbeat_.setTimerType(Qt::PreciseTimer);
        heartbeat_.callOnTimeout([this, listsPauses] {
            const double beat = wallMs();
            const double pause = beat - std::exchange(lastBeat_, beat);
            if (listsPauses && pause > kListedPauseMs)
                std::cerr << std::fixed << std::setprecision(3) << "pause " << beat - pause << ' ' << pause << '\n';
            longestMs_ = std::max(longestMs_, pause);
            const double work = threadMs();
            longestWorkMs_ = std::max(longestWorkMs_, work - std::exchange(lastWork_, work));
        });
        heartbeat_.start(kHeartbeat);
    }

    double longestMs() const { return longestMs_; }
    /// Without the time that the thread spent waiting for a processor, which a busy computer adds.
    double longestWorkMs() const { return longestWorkMs_; }

private:
    QTimer heartbeat_;
    double lastBeat_ = wallMs();
    double lastWork_ = threadMs();
    double longestMs_ = 0;
    double longestWorkMs_ = 0;
};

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
