// The longest time for which the UI thread could not serve a timer, which is what a user sees as a pause.
#pragma once

#include "figures.h"

#include <QTimer>

#include <fcntl.h>

#include <cstdio>
#include <iomanip>
#include <string>
#include <vector>

namespace tempi {

inline constexpr auto kStallHeartbeat = std::chrono::milliseconds(2);
inline constexpr double kListedPauseMs = 10;

/// The time for which the calling thread has been ready to run without a processor to run on, by the scheduler's own
/// account, which a virtual processor that its host did not run is part of. It reads one small file of the kernel's.
class QueueClock {
public:
    QueueClock() : file_(open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC)) {}
    ~QueueClock() {
        if (file_ >= 0) close(file_);
    }
    QueueClock(const QueueClock&) = delete;
    QueueClock& operator=(const QueueClock&) = delete;

    /// Zero where the kernel does not keep the account.
    double ms() const {
        char text[96]{};
        if (file_ < 0 || pread(file_, text, sizeof text - 1, 0) <= 0) return 0;
        unsigned long long running = 0, waiting = 0;
        return std::sscanf(text, "%llu %llu", &running, &waiting) == 2 ? double(waiting) / 1e6 : 0;
    }

private:
    int file_;
};

/// The processor time that the host has taken from all of the machine's virtual processors, read at one moment. A
/// virtual processor that is not run serves no timer, so a pause can be the host's and none of the program's.
struct StolenTime {
    double ms = 0;
    double atMs = wallMs();

    static StolenTime now() {
        std::ifstream stat("/proc/stat");
        std::string cpu;
        unsigned long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
        stat >> cpu >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal;
        return {.ms = 1e3 * double(steal) / double(sysconf(_SC_CLK_TCK))};
    }

    /// The share of the machine's processor time taken since `before`, in per cent.
    double percentSince(const StolenTime& before) const {
        return 100 * (ms - before.ms) / ((atMs - before.atMs) * double(sysconf(_SC_NPROCESSORS_ONLN)));
    }
};

/// A pause longer than kListedPauseMs, in milliseconds, its start on the monotonic clock.
struct ListedPause {
    double startMs = 0;
    double ms = 0;
    double workMs = 0;
    double waitMs = 0;
};

/// The longest time for which the event loop could not serve a timer.
class StallWatch {
public:
    explicit StallWatch(bool listsPauses) {
        heartbeat_.setTimerType(Qt::PreciseTimer);
        heartbeat_.callOnTimeout([this, listsPauses] {
            const double beat = wallMs();
            const double pause = beat - std::exchange(lastBeat_, beat);
            const double work = threadMs();
            const double worked = work - std::exchange(lastWork_, work);
            const double queued = queue_.ms();
            const double waited = queued - std::exchange(lastQueued_, queued);
            if (listsPauses && pause > kListedPauseMs) {
                std::cerr << std::fixed << std::setprecision(3) << "pause " << beat - pause << ' ' << pause << ' '
                          << worked << ' ' << waited << '\n';
                pauses_.push_back({beat - pause, pause, worked, waited});
            }
            if (pause > longestMs_) {
                longestMs_ = pause;
                longestWaitMs_ = waited;
            }
            longestWorkMs_ = std::max(longestWorkMs_, worked);
        });
        heartbeat_.start(kStallHeartbeat);
    }

    double longestMs() const { return longestMs_; }
    /// Without the time that the thread spent waiting for a processor, which a busy computer adds.
    double longestWorkMs() const { return longestWorkMs_; }
    /// How much of the longest pause the thread spent ready to run but waiting for a processor.
    double longestWaitMs() const { return longestWaitMs_; }

    /// Those listed so far, in the order in which they ended.
    const std::vector<ListedPause>& pauses() const { return pauses_; }

    /// The share of the machine's processor time that its host took away since the watch began, in per cent.
    double stolenPercent() const { return StolenTime::now().percentSince(stolenAtStart_); }

private:
    QTimer heartbeat_;
    QueueClock queue_;
    const StolenTime stolenAtStart_ = StolenTime::now();
    double lastBeat_ = wallMs();
    double lastWork_ = threadMs();
    double lastQueued_ = queue_.ms();
    double longestMs_ = 0;
    double longestWorkMs_ = 0;
    double longestWaitMs_ = 0;
    std::vector<ListedPause> pauses_;
};

} // namespace tempi
