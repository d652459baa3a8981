#include "core/clock.h"

#include <QBasicTimer>

#include "core/process_wide.h"
#include "core/task_queue.h"

namespace tempi {
namespace {

/// Serves every timer from one system timer, set for the earliest deadline.
class SystemClock : public Clock, private QObject {
    Instant now() const override { return std::chrono::time_point_cast<Duration>(std::chrono::system_clock::now()); }

    Duration elapsed() const override {
        return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - started_);
    }

    void deadlinesChanged() override {
        const auto deadline = nextDeadline();
        if (!deadline) return wakeUp_.stop();
        const Duration wait = std::clamp<Duration>(*deadline - elapsed(), 0s, 24h);
        wakeUp_.start(int(std::chrono::ceil<std::chrono::milliseconds>(wait).count()), Qt::PreciseTimer, this);
    }

    /// Serves one timer a turn: a frame and the work that fell due beside it would otherwise make one pause, and the
    /// input and painting that Qt holds would wait for both.
    void timerEvent(QTimerEvent*) override {
        if (nextDeadline().value_or(Duration::max()) <= elapsed()) fireNext();
        deadlinesChanged();
    }

    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    QBasicTimer wakeUp_;
};

} // namespace

std::shared_ptr<Clock> Clock::createDefault() {
    return std::make_shared<SystemClock>();
}

Clock::Ticket Clock::schedule(Duration wait, Callback<> callback) {
    const Ticket ticket{elapsed() + std::max(wait, Duration::zero()), ++scheduled_};
    if (due_.emplace(ticket, std::move(callback)).first == due_.begin()) deadlinesChanged();
    return ticket;
}

void Clock::cancel(Ticket ticket) {
    // Extracted first, because what the callback holds may cancel other timers as it goes.
    const auto cancelled = due_.extract(ticket);
}

std::optional<Duration> Clock::nextDeadline() const {
    if (due_.empty()) return {};
    return due_.begin()->first.first;
}

void Clock::fireNext() {
    runLogged(due_.extract(due_.begin()).mapped());
    processWide<TaskQueue>().drain();
}

Instant now() {
    return processWide<Clock>().now();
}

Duration elapsed() {
    return processWide<Clock>().elapsed();
}

struct Timer::Run {
    ~Run() {
        if (const auto alive = clock.lock()) alive->cancel(ticket);
    }

    static void arm(const std::shared_ptr<Run>& run, Duration wait) {
        run->clock = processWide<Clock>().self<Clock>();
        run->ticket = processWide<Clock>().schedule(wait, [weak = std::weak_ptr(run)] { fire(weak.lock()); });
    }

    static void fire(const std::shared_ptr<Run>& run) {
        if (!run->period) return std::exchange(run->callback, {})();
        arm(run, *run->period);
        run->callback();
    }

    Callback<> callback;
    std::optional<Duration> period;
    std::weak_ptr<Clock> clock;
    Clock::Ticket ticket;
};

void Timer::start(Duration wait, Callback<> callback) {
    run_ = std::make_shared<Run>(std::move(callback));
    Run::arm(run_, wait);
}

void Timer::startPeriodic(Duration period, Callback<> callback) {
    start(period, std::move(callback));
    run_->period = period;
}

bool Timer::isActive() const {
    return run_ && run_->callback;
}

Future<void> delay(Duration wait) {
    Completer<void> elapsed;
    processWide<Clock>().schedule(wait, [elapsed] { elapsed.complete(); });
    return elapsed.future();
}

} // namespace tempi
