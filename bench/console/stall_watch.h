// The longest time for which the UI thread could not serve a timer, which is what a user sees as a pause.
#pragma once

#include "figures.h"

#include <QTimer>

#include <iomanip>

namespace tempi {

inline constexpr auto kStallHeartbeat = std::chrono::milliseconds(2);
inline constexpr double kListedPauseMs = 10;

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
        heartbeat_.start(kStallHeartbeat);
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

} // namespace tempi
