/*
 * Admits requests from three priority queues into a small set of running ones, all in one
 * process-wide scheduler. Completing a request's `admitted` lets `run` start its task, and
 * `finish` gives the slot back and drains the queues again. Overtaking fails waiting requests at
 * once, while running ones keep their slot until their task ends.
 */
#include "data/tempi_productivity_request_scheduler.h"

#include <algorithm>
#include <array>
#include <map>

#include "core/process_wide.h"

namespace tempi {
namespace {

using Request = std::shared_ptr<TempiProductivityRequestScheduler::QueuedProductivityRequest>;
using ScopeKey = TempiProductivityRequestScope::Key;

constexpr int kSlots = 2;

struct Scheduler {
    /// A stale request is never interrupted, but it lends its slot to one that the user is waiting for.
    bool hasFreeSlot() const {
        // At most three run at once: with two running, one of them stale, a waiting interactive
        // request becomes the third, and nothing more is admitted until the number falls below
        // three.
        if (running.size() < kSlots) return true;
        const auto& interactiveWaiting = waiting.front();
        return running.size() == kSlots && !interactiveWaiting.isEmpty() &&
               std::ranges::any_of(running, [](const Request& request) { return !request->isCurrent(); });
    }

    void drain() {
        for (QList<Request>& queue : waiting) {
            while (!queue.isEmpty() && hasFreeSlot()) {
                // Listed as running before it is admitted, because `finish` looks for it there.
                running.append(queue.takeFirst());
                running.last()->admitted.complete();
            }
        }
    }

    void supersedeWaiting(const std::function<bool(const TempiProductivityRequestScheduler::Options&)>& overtaken) {
        // One failure for all that are overtaken together: each new one costs a throw to be told apart.
        std::optional<Failure> superseded;
        for (QList<Request>& queue : waiting) {
            queue.removeIf([&](const Request& request) {
                if (overtaken(request->options)) {
                    if (!superseded) superseded.emplace(TempiProductivityRequestSuperseded());
                    request->admitted.fail(*superseded);
                }
                // Failing a request completes it, so this picks out those just overtaken.
                return request->admitted.isCompleted();
            });
        }
        // Overtaking can also turn a running request stale, which may open the extra slot. Callers
        // must therefore change the token or revision before they come here.
        drain();
    }

    void supersedeWaitingUnder(const ScopeKey& key) {
        supersedeWaiting([&](const auto& options) { return options.scope && options.scope->key == key; });
    }

    std::array<QList<Request>, 3> waiting; // by priority
    QList<Request> running;
    std::map<ScopeKey, int> scopeRevisions;
};

} // namespace

void TempiProductivityRequestCancellationToken::cancel() const {
    // The flag is set before the queues are searched, and a second call does nothing.
    if (std::exchange(*cancelled_, true)) return;
    processWide<Scheduler>().supersedeWaiting(
        [this](const auto& options) { return options.cancellationToken == *this; });
}

namespace TempiProductivityRequestScheduler {

bool isScopeCurrent(const std::optional<TempiProductivityRequestScope>& scope) {
    if (!scope) return true;
    const auto& revisions = processWide<Scheduler>().scopeRevisions;
    const auto stored = revisions.find(scope->key);
    // A scope whose key is not registered, or was released, is not current.
    return stored != revisions.end() && stored->second == scope->revision;
}

TempiProductivityRequestScope supersedeScope(const ScopeKey& key) {
    auto& scheduler = processWide<Scheduler>();
    // A new key starts from 0, so its first scope has revision 1.
    const int revision = ++scheduler.scopeRevisions[key];
    scheduler.supersedeWaitingUnder(key);
    return {key, revision};
}

void releaseScope(const ScopeKey& key) {
    auto& scheduler = processWide<Scheduler>();
    scheduler.scopeRevisions.erase(key);
    scheduler.supersedeWaitingUnder(key);
}

bool QueuedProductivityRequest::isCurrent() const {
    const bool cancelled = options.cancellationToken && options.cancellationToken->cancelled();
    return !cancelled && isScopeCurrent(options.scope);
}

void QueuedProductivityRequest::requireCurrent() const {
    if (!isCurrent()) throw TempiProductivityRequestSuperseded();
}

Request detail::enqueue(TempiProductivityRequestPriority priority, Options options) {
    auto& scheduler = processWide<Scheduler>();
    auto request = std::make_shared<QueuedProductivityRequest>(std::move(options));
    scheduler.waiting[size_t(priority)].append(request);
    scheduler.drain();
    return request;
}

void detail::finish(const Request& request) {
    auto& scheduler = processWide<Scheduler>();
    // `run` also comes here for requests that failed while waiting; those are not in the list, and
    // nothing is removed.
    scheduler.running.removeOne(request);
    scheduler.drain();
}

} // namespace TempiProductivityRequestScheduler

TempiProductivityRequestScope TempiProductivityRequestScopeController::forRequest(const QString& signature) {
    // Repeating a signature keeps the scope, so equal requests do not overtake each other. Asking
    // for A, B and A again gives revisions 1, 2 and 3, and the first A stays overtaken.
    if (!scope_ || signature != signature_) {
        signature_ = signature;
        scope_ = TempiProductivityRequestScheduler::supersedeScope(key_);
    }
    return *scope_;
}

void TempiProductivityRequestScopeController::dispose() {
    // Only a scope that was handed out is released, so the destructor may follow an explicit call.
    if (std::exchange(scope_, std::nullopt)) TempiProductivityRequestScheduler::releaseScope(key_);
}

} // namespace tempi
