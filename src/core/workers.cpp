#include "core/workers.h"

#include <QHash>
#include <QThreadPool>

#include "core/task_queue.h"

namespace tempi {
namespace {

class PooledWorkers : public Workers, private QObject {
    void run(Callback<> work, Callback<> done) override {
        // `done` stays on this thread, as what it holds is not safe to release on another.
        const quint64 job = ++started_;
        waiting_[job] = std::move(done);
        pool_.start([this, job, work = std::move(work)] {
            work();
            QMetaObject::invokeMethod(this, [this, job] { runSoon(waiting_.take(job)); }, Qt::QueuedConnection);
        });
    }

    quint64 started_ = 0;
    QHash<quint64, Callback<>> waiting_;
    QThreadPool pool_;
};

} // namespace

std::shared_ptr<Workers> Workers::createDefault() {
    return std::make_shared<PooledWorkers>();
}

} // namespace tempi
