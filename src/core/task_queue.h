// The queue through which waiters resume. It drains before the next timer or input event.
#pragma once

#include <deque>

#include <QObject>

#include "core/callback.h"

namespace tempi {

class TaskQueue : public QObject {
public:
    void post(Callback<> task);

    /// Runs tasks until none is left, those posted meanwhile included. Does nothing when called from a task.
    void drain();

    bool isEmpty() const { return tasks_.empty(); }

private:
    void customEvent(QEvent*) override;

    std::deque<Callback<>> tasks_;
    bool draining_ = false;
    bool wakeUpPosted_ = false;
};

/// Runs `task` once the current call stack has unwound.
void runSoon(Callback<> task);

/// Runs `task` now and logs what it throws: for the places where the event loop calls into our code.
void runLogged(const Callback<>& task);

} // namespace tempi
