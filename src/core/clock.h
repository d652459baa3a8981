// The one source of time and of timers. Tests replace it, so a two-minute reload is tested in microseconds.
#pragma once

#include <map>

#include "core/future.h"
#include "core/instant.h"

namespace tempi {

class Clock : public Shared {
public:
    /// When a timer is due on the steady time line, and its rank among those due at the same moment.
    using Ticket = std::pair<Duration, quint64>;

    static std::shared_ptr<Clock> createDefault();

    virtual Instant now() const = 0;

    /// The time since the clock was made. Setting the computer's date does not move it.
    virtual Duration elapsed() const = 0;

    Ticket schedule(Duration wait, Callback<> callback);
    void cancel(Ticket ticket);

protected:
    std::optional<Duration> nextDeadline() const;
    virtual void deadlinesChanged() {}

    /// Fires the earliest timer, then resumes whatever it completed.
    void fireNext();

private:
    std::map<Ticket, Callback<>> due_;
    quint64 scheduled_ = 0;
};

Instant now();
Duration elapsed();

/// A one-shot or periodic timer. Starting it again, or destroying it, cancels it, so its callback may capture the
/// timer's owner as `this`.
class Timer {
public:
    Timer() = default;
    Timer(Timer&&) = default;
    Timer& operator=(Timer&&) = default;

    void start(Duration wait, Callback<> callback);
    void startPeriodic(Duration period, Callback<> callback);
    void stop() { run_.reset(); }
    bool isActive() const;

private:
    struct Run;
    std::shared_ptr<Run> run_;
};

Future<void> delay(Duration wait);

/// Ends as `work` does, or with a TimeoutError after `limit`. It ends the wait, not the work.
template <class T>
Future<T> withTimeout(Future<T> work, Duration limit) {
    Completer<T> outcome;
    const auto timer = std::make_shared<Timer>();
    timer->start(limit, [outcome] { outcome.fail(TimeoutError(u"No answer in time."_s)); });
    outcome.follow(work);
    work.whenDone([timer] { timer->stop(); });
    return outcome.future();
}

} // namespace tempi
