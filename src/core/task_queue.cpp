/*
 * Runs callbacks first in, first out from a posted Qt event, and one pending event serves however
 * many tasks arrive before it is delivered.
 */
#include "core/task_queue.h"

#include <QCoreApplication>
#include <QEvent>

#include "core/log.h"
#include "core/process_wide.h"

namespace tempi {

void TaskQueue::post(Callback<> task) {
    tasks_.push_back(std::move(task));
    // During a drain the running loop picks the new task up, so no event is needed.
    if (draining_ || std::exchange(wakeUpPosted_, true)) return;
    QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
}

void TaskQueue::drain() {
    if (std::exchange(draining_, true)) return;
    while (!tasks_.empty()) {
        // Moved out and popped before it runs, as the task may itself post.
        const Callback<> task = std::move(tasks_.front());
        tasks_.pop_front();
        runLogged(task);
    }
    draining_ = false;
}

void TaskQueue::customEvent(QEvent*) {
    wakeUpPosted_ = false;
    drain();
}

void runSoon(Callback<> task) {
    processWide<TaskQueue>().post(std::move(task));
}

void runLogged(const Callback<>& task) {
    try {
        task();
    } catch (...) {
        if (const auto failure = Failure::current(); !failure.isSilent()) logFailure(u"[TEMPI] unhandled"_s, failure);
    }
}

} // namespace tempi
