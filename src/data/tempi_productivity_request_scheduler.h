// The one queue of heavy productivity reads: two at a time, the urgent first, the overtaken never.
#pragma once

#include <memory>
#include <optional>

#include <QScopeGuard>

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

} // namespace detail

/// Calls `task`, which returns a future, when its turn comes, and ends as that future does. A request that is
/// overtaken before or during its task ends with TempiProductivityRequestSuperseded instead.
template <std::invocable StartTask>
std::invoke_result_t<StartTask> run(StartTask task, TempiProductivityRequestPriority priority, Options options = {}) {
    const auto request = detail::enqueue(priority, std::move(options));
    const auto freeSlot = qScopeGuard([&] { detail::finish(request); });
    co_await request->admitted.future();
    request->requireCurrent();
    const auto outcome = co_await settle(task());
    request->requireCurrent();
    co_return outcome.value();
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
