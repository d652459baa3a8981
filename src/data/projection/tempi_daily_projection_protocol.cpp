/*
 * Two workers draw from one shared list until it is empty, so a slow window holds up only its own
 * worker.
 */
#include "data/projection/tempi_daily_projection_protocol.h"

namespace tempi {
namespace {

Future<> work(std::shared_ptr<TempiDailyProjectionWindows> waiting, TempiDailyWindowTask process) {
    try {
        while (!waiting->isEmpty()) co_await process(waiting->takeFirst());
    } catch (...) {
        // Emptying the shared list stops the other worker after its current window.
        waiting->clear();
        throw;
    }
}

} // namespace

Future<> tempiProcessDailyWindows(TempiDailyProjectionWindows windows, TempiDailyWindowTask process) {
    const auto waiting = std::make_shared<TempiDailyProjectionWindows>(std::move(windows));
    return all(work(waiting, process), work(waiting, process));
}

} // namespace tempi
