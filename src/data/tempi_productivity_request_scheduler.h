// The one queue of heavy productivity reads: two at a time, the urgent first, the overtaken never.
#pragma once

#include <memory>
#include <optional>

#include "core/future.h"

namespace tempi {

/// Marks a cancelled or overtaken request. Callers drop the result silently.
struct TempiProductivityRequestSuperseded : Error {
    QString kind() const override { return u"TempiProductivityRequestSuperseded"_s; }
    bool isSilent() const override { return true; }
};

/// The most urgent first.
enum class TempiProductivityRequestPriority { interactiveFiveMinuteBucket, dailyProjection, fiveMinuteBucket };

/// Copies are the same token.
class TempiProductivityRequestCancellationToken {
public:
    bool cancelled() const { return *cancelled_; }

    /// Waiting requests that carry this token end at once, running ones when their task does.
    void cancel() const;

    bool operator==(const TempiProductivityRequestCancellationToken&) const = default;

private:
    std::shared_ptr<bool> cancelled_ = std::make_shared<bool>(false);
};

struct TempiProductivityRequestScope {
    /// Any object; only its identity counts.
    using Key = std::shared_ptr<const void>;

    Key key;
    int revision = 1;

    bool operator==(const TempiProductivityRequestScope&) const = default;
};

namespace TempiProductivityRequestScheduler {

/// What can overtake a request.
struct Options {
    std::optional<TempiProductivityRequestScope> scope;
    std::optional<TempiProductivityRequestCancellationToken> cancellationToken;
};

bool isScopeCurrent(const std::optional<TempiProductivityRequestScope>& scope);

/// Overtakes every request made under `key` and gives the key's next scope.
TempiProductivityRequestScope supersedeScope(const TempiProductivityRequestScope::Key& key);

/// Overtakes every request made under `key` and forgets the key.
void releaseScope(const TempiProductivityRequestScope::Key& key);

struct QueuedProductivityRequest {
    bool isCurrent() const;
    void requireCurrent() const;

    Options options;
    Completer<> admitted;
};

namespace detail {

std::shared_ptr<QueuedProductivityRequest> enqueue(TempiProductivityRequestPriority priority, Options options);
void finish(const std::shared_ptr<QueuedProductivityRequest>& request);

template <class T>
void passOn(const Completer<T>& result, const Future<T>& finished) {
    if (const auto failure = finished.failure())
        result.fail(*failure);
    else if constexpr (std::is_void_v<T>)
        result.complete();
    else
        result.complete(finished.result());
}

template <std::invocable StartTask>
std::invoke_result_t<StartTask> start(const StartTask& task) {
    try {
        return task();
    } catch (...) {
        return std::invoke_result_t<StartTask>::failed(Failure::current());
    }
}

} // namespace detail

/// Calls `task`, which returns a future, when its turn comes, and ends as that future does. A request that is
/// overtaken before or during its task ends with TempiProductivityRequestSuperseded instead.
///
/// Failures are handed on rather than thrown again: a team's waiting requests are overtaken together, by the hundred.
template <std::invocable StartTask>
std::invoke_result_t<StartTask> run(StartTask task, TempiProductivityRequestPriority priority, Options options = {}) {
    using Answer = std::invoke_result_t<StartTask>;
    using T = typename Answer::Value;
    const auto request = detail::enqueue(priority, std::move(options));
    const Completer<T> result;
    // The queue holds a waiting request, and `running` an admitted one: held here too, the two would hold each other.
    const std::weak_ptr<QueuedProductivityRequest> queued = request;
    request->admitted.future().then([queued, task = std::move(task), result](const Future<>& admitted) {
        const auto request = queued.lock();
        if (const auto failure = admitted.failure(); failure || !request) {
            if (request) detail::finish(request);
            return result.fail(failure ? *failure : Failure(TempiProductivityRequestSuperseded()));
        }
        if (!request->isCurrent()) {
            detail::finish(request);
            return result.fail(TempiProductivityRequestSuperseded());
        }
        detail::start(task).ignoreFailure().then([request, result](const Answer& finished) {
            if (request->isCurrent())
                detail::passOn(result, finished);
            else
                result.fail(TempiProductivityRequestSuperseded());
            detail::finish(request);
        });
    });
    return result.future();
}

} // namespace TempiProductivityRequestScheduler

/// Gives a view one scope per distinct request, so that asking for something else overtakes what it asked before.
class TempiProductivityRequestScopeController {
public:
    TempiProductivityRequestScopeController() = default;
    TempiProductivityRequestScopeController(const TempiProductivityRequestScopeController&) = delete;
    TempiProductivityRequestScopeController& operator=(const TempiProductivityRequestScopeController&) = delete;
    ~TempiProductivityRequestScopeController() { dispose(); }

    TempiProductivityRequestScope forRequest(const QString& signature);
    void dispose();

private:
    TempiProductivityRequestScope::Key key_ = std::make_shared<char>();
    QString signature_;
    std::optional<TempiProductivityRequestScope> scope_;
};

} // namespace tempi
