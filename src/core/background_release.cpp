#include "core/background_release.h"

#include "core/process_wide.h"
#include "core/task_queue.h"
#include "core/workers.h"

#include <QCoreApplication>
#include <QThread>

#include <vector>

namespace tempi {
namespace {

using Batch = std::vector<std::shared_ptr<const void>>;

/// What the current turn has let go of. It leaves at the end of the turn, so that what another cache drops later in
/// the same turn, holding the same lists, goes with it rather than being freed here as the last holder.
struct PendingReleases {
    Batch held;
};

bool onUiThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

void handOver() {
    auto batch = std::make_shared<Batch>(std::exchange(processWide<PendingReleases>().held, {}));
    if (batch->empty()) return;
    processWide<Workers>().run([batch] { batch->clear(); }, [] {});
}

} // namespace

void releaseInBackground(std::shared_ptr<const void> held) {
    if (!held || !onUiThread()) return;
    Batch& pending = processWide<PendingReleases>().held;
    if (pending.empty()) runSoon(handOver);
    pending.push_back(std::move(held));
}

} // namespace tempi
