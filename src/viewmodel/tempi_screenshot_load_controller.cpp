#include "viewmodel/tempi_screenshot_load_controller.h"

#include "core/clock.h"

namespace tempi {
namespace {

constexpr Duration kLoadLimit = 45s;

} // namespace

Future<> TempiScreenshotLoadController::load(Load load) {
    if (disposed_) return Future<>::ready();
    if (pendingKey_ == load.scopeKey) return pending_.future();
    // Recorded before the load starts, since a listener of its start may ask again.
    const Completer<> ended;
    pendingKey_ = load.scopeKey;
    pending_ = ended;
    ended.follow(run(std::move(load)));
    return ended.future();
}

void TempiScreenshotLoadController::dispose() {
    disposed_ = true;
    generation_.invalidate();
    pendingKey_.reset();
}

Future<> TempiScreenshotLoadController::run(Load load) {
    const auto turn = generation_.next();
    const TempiCurrentTest isCurrent = [turn, ownerCurrent = load.ownerCurrent] {
        return turn.isLatest() && ownerCurrent();
    };
    load.onStart();
    const auto outcome = co_await settle(withTimeout(load.fetch(isCurrent), kLoadLimit));
    if (isCurrent()) outcome.ok() ? load.onResult(outcome.value()) : load.onError(outcome.failure());
    if (!turn.isLatest()) co_return;
    // After a time-out this stops the fetch from reading further pages.
    generation_.invalidate();
    pendingKey_.reset();
    load.onFinished();
}

} // namespace tempi
