#include "core/workers.h"

#include <QHash>
#include <QThreadPool>

#include "core/task_queue.h"

namespace tempi {
namespace {

/// Each thread keeps the memory that its largest answer took, and only two large answers are awaited at a time.
constexpr int kThreads = 2;

class PooledWorkers : public Workers, private QObject {
public:
    PooledWorkers() { pool_.setMaxThreadCount(kThreads); }

private:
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
