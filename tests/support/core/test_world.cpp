/*
 * Replaces the process-wide clock, workers and log with controllable ones and moves tests through
 * virtual time. Advancing alternates between emptying the queue and stepping the clock to the next
 * timer, so work that a timer queues runs before the next timer fires. resetWorld must run first,
 * since the clock and log accessors cast to the types it installs and throw on others.
 */
#include "support/core/test_world.h"

#include <iostream>

#include <QCoreApplication>

#include "core/log.h"
#include "core/task_queue.h"
#include "core/workers.h"

namespace tempi {
namespace {

class VirtualClock : public Clock {
public:
    Instant now() const override { return start + elapsed_; }
    Duration elapsed() const override { return elapsed_; }

    /// Fires the next timer if it is due by `limit`; otherwise moves to `limit`.
    bool step(Duration limit) {
        // At 10 s with a limit of 15 s, a timer due at 12 s moves the clock to 12 and fires; with
        // the next due at 20 s, the clock stops at 15 and the result is false.
        const auto deadline = nextDeadline();
        const bool due = deadline && *deadline <= limit;
        elapsed_ = due ? *deadline : limit;
        if (due) fireNext();
        return due;
    }

    Instant start;

private:
    Duration elapsed_{};
};

class WorkersInTurn : public Workers {
    void run(Callback<> work, Callback<> done) override {
        runSoon(std::move(work));
        runSoon(std::move(done));
    }
};

struct RecordedLog : LogSink {
    void write(const QString& line) override {
        lines.append(line);
        if (qEnvironmentVariableIsSet("TEMPIRO_TEST_LOG")) std::cerr << line.toStdString() << '\n';
    }

    QStringList lines;
};

void (*higherSetUp)() = nullptr;

VirtualClock& virtualClock() {
    return dynamic_cast<VirtualClock&>(processWide<Clock>());
}

void runQueued() {
    do {
        processWide<TaskQueue>().drain();
        QCoreApplication::sendPostedEvents();
        // With no event loop running, objects passed to deleteLater go only when their events are
        // requested by type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (!processWide<TaskQueue>().isEmpty());
}

} // namespace

void resetWorld(Instant start) {
    resetProcessWide();
    installProcessWide<LogSink>(std::make_shared<RecordedLog>());
    installProcessWide<Clock>(std::make_shared<VirtualClock>());
    installProcessWide<Workers>(std::make_shared<WorkersInTurn>());
    setNow(start);
    if (higherSetUp) higherSetUp();
}

void onResetWorld(void (*setUp)()) {
    higherSetUp = setUp;
}

void pump() {
    // Timers due at this very moment fire too.
    advance(0s);
}

void advance(Duration time) {
    advanceUntil([] { return false; }, time);
}

bool advanceUntil(const std::function<bool()>& condition, Duration limit) {
    const Duration end = elapsed() + limit;
    do {
        runQueued();
        if (condition()) return true;
    } while (virtualClock().step(end));
    return condition();
}

void setNow(Instant instant) {
    // Only the start shifts; the elapsed time, against which timers are compared, stays the same.
    virtualClock().start = instant - elapsed();
}

QStringList logLines() {
    return dynamic_cast<RecordedLog&>(processWide<LogSink>()).lines;
}

bool logged(const QString& fragment) {
    return !logLines().filter(fragment).isEmpty();
}

} // namespace tempi
