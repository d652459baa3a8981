/*
 * Ends futures and hands their waiters to runSoon, links running coroutines into one list, and
 * joins many futures into one. A future ends once, and what comes later is dropped.
 */
#include "core/future.h"

#include "core/log.h"
#include "core/task_queue.h"

namespace tempi {
namespace detail {
namespace {

RunningCoroutine* latestCoroutine = nullptr;

} // namespace

FutureCore::~FutureCore() {
    if (failure && !observed && !failure->isSilent()) logFailure(u"[TEMPI] unhandled"_s, *failure);
}

void FutureCore::whenDone(Callback<> waiter) {
    if (done)
        runSoon([alive = shared_from_this(), waiter = std::move(waiter)] { waiter(); });
    else
        waiters.push_back(std::move(waiter));
}

void FutureCore::fail(Failure error) {
    if (done) return;
    failure = std::move(error);
    finish();
}

void FutureCore::finish() {
    done = true;
    // done is already set, so whenDone queues each waiter instead of storing it again.
    for (auto& waiter : std::exchange(waiters, {})) whenDone(std::move(waiter));
}

RunningCoroutine::RunningCoroutine(std::shared_ptr<const Shared> owner)
    : owner_(std::move(owner)), previous_(std::exchange(latestCoroutine, this)) {
    if (previous_) previous_->next_ = this;
}

RunningCoroutine::~RunningCoroutine() {
    if (previous_) previous_->next_ = next_;
    (next_ ? next_->previous_ : latestCoroutine) = previous_;
}

void Join::arrive(std::optional<Failure> failure) {
    if (!firstFailure) firstFailure = std::move(failure);
    // pending starts at 1 and all() takes that one off last: two branches count 3, 2, 1, 0, and an
    // empty list completes at once.
    if (--pending > 0) return;
    if (firstFailure)
        done.fail(*firstFailure);
    else
        done.complete();
}

} // namespace detail

Future<void> all(const QList<Future<void>>& branches) {
    const auto join = std::make_shared<detail::Join>();
    for (const auto& branch : branches) detail::Join::add(join, branch);
    join->arrive({});
    return join->done.future();
}

} // namespace tempi
