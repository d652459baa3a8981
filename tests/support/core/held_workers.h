// A thread pool that runs nothing until the test lets it, so that a test can change the world between a piece of work
// being handed over and its result coming back.
#pragma once

#include "core/task_queue.h"
#include "core/workers.h"
#include "support/core/test_world.h"

#include <QList>

#include <utility>

namespace tempi {

class HeldWorkers : public Workers {
public:
    void run(Callback<> work, Callback<> done) override { held_.append({std::move(work), std::move(done)}); }

    qsizetype waiting() const { return held_.size(); }

    /// Runs what is held now, each result coming back as from the pool; what that hands over in turn is held.
    void release() {
        for (const auto& [work, done] : std::exchange(held_, {})) {
            work();
            runSoon(done);
        }
        pump();
    }

    /// Runs what is held, and what that hands over in turn, until nothing is left.
    void drain() {
        while (!held_.isEmpty()) release();
    }

    /// Lets a chain of work through one piece at a time, each turn handing over exactly one, and stops with the
    /// `nth` held and not yet run; false as soon as a turn hands over none or several.
    bool releaseUntilNthHeld(int nth) {
        for (int piece = 1;; ++piece) {
            pump();
            if (held_.size() != 1) return false;
            if (piece == nth) return true;
            release();
        }
    }

private:
    QList<std::pair<Callback<>, Callback<>>> held_;
};

} // namespace tempi
