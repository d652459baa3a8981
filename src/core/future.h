// Future<T>, the one asynchronous type: a coroutine's return type, cheap to copy and comparable by identity.
//
// A coroutine starts at once and runs to its first wait. Any number of callers may await its future; a waiter never
// resumes inline, not even on a finished future. A failure that nobody looks at is logged.
//
// A coroutine cannot dangle: it takes its parameters by value, and as a member function it keeps its object, which
// must derive from Shared, alive until it ends. Anything else, lambdas included, is refused at compile time. Where a
// task is wanted as a callback, write an ordinary lambda that calls a coroutine and returns its future.
#pragma once

#include <coroutine>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <QList>

#include "core/callback.h"
#include "core/errors.h"
#include "core/shared.h"

namespace tempi {

template <class T>
class Future;

namespace detail {

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

/// The part of a future's state that does not depend on its value's type.
struct FutureCore : std::enable_shared_from_this<FutureCore> {
    ~FutureCore();

    void whenDone(Callback<> waiter);
    void fail(Failure error);
    void finish();

    std::vector<Callback<>> waiters;
    std::optional<Failure> failure;
    bool done = false;
    bool observed = false;
};

template <class T>
struct FutureState : FutureCore {
    void succeed(Stored<T> result) {
        if (done) return;
        value.emplace(std::move(result));
        finish();
    }

    std::optional<Stored<T>> value;
};

} // namespace detail

template <class T = void>
class Future {
public:
    using Value = T;

    static Future ready(detail::Stored<T> value = {}) {
        Future future(std::make_shared<detail::FutureState<T>>());
        future.state_->succeed(std::move(value));
        return future;
    }

    static Future failed(Failure failure) {
        Future future(std::make_shared<detail::FutureState<T>>());
        future.state_->fail(std::move(failure));
        return future;
    }

    explicit Future(std::shared_ptr<detail::FutureState<T>> state) : state_(std::move(state)) {}

    bool isDone() const { return state_->done; }

    /// The value of a finished future, or its failure thrown.
    T result() const {
        Q_ASSERT(isDone());
        if (const auto error = failure()) error->rethrow();
        if constexpr (!std::is_void_v<T>) return *state_->value;
    }

    std::optional<Failure> failure() const {
        state_->observed = true;
        return state_->failure;
    }

    /// Calls `callback` soon after the future ends, however it ends.
    void whenDone(Callback<> callback) const { state_->whenDone(std::move(callback)); }

    /// As whenDone, handing the finished future over, which spares the callback from holding it in a cycle.
    template <class F>
    void then(F callback) const {
        state_->whenDone([state = state_.get(), callback = std::move(callback)] {
            callback(Future(std::static_pointer_cast<detail::FutureState<T>>(state->shared_from_this())));
        });
    }

    /// Says that a failure of this future is expected and needs no log line.
    const Future& ignoreFailure() const {
        state_->observed = true;
        return *this;
    }

    bool operator==(const Future&) const = default;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) const { state_->whenDone(waiter); }
    T await_resume() const { return result(); }

private:
    std::shared_ptr<detail::FutureState<T>> state_;
};

/// The writing end of a future. Only the first completion counts. Copies complete the same future.
template <class T = void>
class Completer {
public:
    Future<T> future() const { return Future<T>(state_); }
    bool isCompleted() const { return state_->done; }
    void complete(detail::Stored<T> value = {}) const { state_->succeed(std::move(value)); }
    void fail(Failure failure) const { state_->fail(std::move(failure)); }

    /// Ends as `source` ends, unless completed before.
    void follow(const Future<T>& source) const {
        source.then([*this](const Future<T>& finished) {
            if (const auto failure = finished.failure())
                fail(*failure);
            else if constexpr (std::is_void_v<T>)
                complete();
            else
                complete(finished.result());
        });
    }

    bool operator==(const Completer&) const = default;

private:
    std::shared_ptr<detail::FutureState<T>> state_ = std::make_shared<detail::FutureState<T>>();
};

namespace detail {

/// Links every unfinished coroutine into one list. One that waits for something that never comes, as at the end of
/// the process, is abandoned rather than unwound; the list tells it from a leak.
class RunningCoroutine {
public:
    explicit RunningCoroutine(std::shared_ptr<const Shared> owner);
    RunningCoroutine(const RunningCoroutine&) = delete;
    ~RunningCoroutine();

    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }

private:
    std::shared_ptr<const Shared> owner_;
    RunningCoroutine* previous_ = nullptr;
    RunningCoroutine* next_ = nullptr;
};

template <class T>
struct PromiseBase : RunningCoroutine {
    using RunningCoroutine::RunningCoroutine;
    Future<T> get_return_object() { return completer.future(); }
    void unhandled_exception() { completer.fail(Failure::current()); }

    Completer<T> completer;
};

template <class T>
struct Promise : PromiseBase<T> {
    using PromiseBase<T>::PromiseBase;
    void return_value(T value) { this->completer.complete(std::move(value)); }
};

template <>
struct Promise<void> : PromiseBase<void> {
    using PromiseBase<void>::PromiseBase;
    void return_void() { completer.complete(); }
};

template <class T>
struct FreePromise : Promise<T> {
    FreePromise() : Promise<T>(nullptr) {}
};

template <class T>
struct OwnedPromise : Promise<T> {
    explicit OwnedPromise(const Shared& owner, const auto&...) : Promise<T>(owner.shared_from_this()) {}
};

template <class T>
constexpr bool kBorrows = std::is_reference_v<T> || std::is_pointer_v<T> || std::is_same_v<T, QStringView> ||
                          std::is_same_v<T, QAnyStringView> || std::is_same_v<T, QByteArrayView> ||
                          std::is_same_v<T, QLatin1StringView> || std::is_same_v<T, std::string_view>;
template <class T, std::size_t N>
constexpr bool kBorrows<std::span<T, N>> = true;
template <class T>
constexpr bool kBorrows<std::initializer_list<T>> = true;
template <class T>
constexpr bool kBorrows<std::reference_wrapper<T>> = true;

} // namespace detail
} // namespace tempi

template <class T, class... Parameters>
struct std::coroutine_traits<tempi::Future<T>, Parameters...> {
    static_assert(!(tempi::detail::kBorrows<Parameters> || ...),
                  "This coroutine could dangle: take parameters by value, derive its class from Shared, use no lambda");
    using promise_type = tempi::detail::FreePromise<T>;
};

template <class T, class Owner, class... Parameters>
    requires std::derived_from<Owner, tempi::Shared>
struct std::coroutine_traits<tempi::Future<T>, Owner&, Parameters...> {
    static_assert(!(tempi::detail::kBorrows<Parameters> || ...),
                  "This coroutine could dangle: take parameters by value");
    using promise_type = tempi::detail::OwnedPromise<T>;
};

namespace tempi {

namespace detail {

/// Ends a coroutine that waits at an await as a failure thrown out of it would: its future fails, and its frame goes,
/// which ends its locals and its link among the running coroutines and lets its object go.
template <class Promise>
void endFailed(std::coroutine_handle<Promise> coroutine, Failure failure) {
    coroutine.promise().completer.fail(std::move(failure));
    coroutine.destroy();
}

template <class T>
class PassedOn {
public:
    explicit PassedOn(Future<T> future) : future_(std::move(future)) {}

    bool await_ready() const noexcept { return false; }

    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> coroutine) const {
        future_.then([coroutine](const Future<T>& finished) {
            if (auto failure = finished.failure())
                endFailed(coroutine, std::move(*failure));
            else
                coroutine.resume();
        });
    }

    T await_resume() const { return future_.result(); }

private:
    Future<T> future_;
};

class FailWith {
public:
    explicit FailWith(Failure failure) : failure_(std::move(failure)) {}

    bool await_ready() const noexcept { return false; }

    /// The frame, and this with it, is gone on return.
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> coroutine) const {
        endFailed(coroutine, failure_);
    }

    void await_resume() const noexcept {}

private:
    Failure failure_;
};

} // namespace detail

/// In a coroutine, `co_await passedOn(future)` is `co_await future`, except that a failure of `future` ends the
/// coroutine at once with that same failure, without a throw: the way for a level that only hands failures on.
template <class T>
detail::PassedOn<T> passedOn(Future<T> future) {
    return detail::PassedOn<T>(std::move(future));
}

/// In a coroutine, `co_await failWith(failure)` ends it with `failure`, as `failure.rethrow()` would, without a throw.
inline detail::FailWith failWith(Failure failure) {
    return detail::FailWith(std::move(failure));
}

/// How a future ended: a value or a failure.
template <class T>
class Settled {
public:
    explicit Settled(Future<T> finished) : finished_(std::move(finished)) {}

    bool ok() const { return !finished_.failure(); }
    Failure failure() const { return *finished_.failure(); }

    /// The value, or the failure thrown.
    T value() const { return finished_.result(); }

private:
    Future<T> finished_;
};

/// Waits for `future` without throwing, for a fallback that must itself await: co_await is illegal in a catch.
template <class T>
Future<Settled<T>> settle(Future<T> future) {
    Completer<Settled<T>> settled;
    future.ignoreFailure().then([settled](const Future<T>& finished) { settled.complete(Settled<T>(finished)); });
    return settled.future();
}

namespace detail {

/// Counts branches down and remembers the one that failed first.
struct Join {
    template <class T>
    static void add(const std::shared_ptr<Join>& join, const Future<T>& branch) {
        ++join->pending;
        branch.then([join](const Future<T>& finished) { join->arrive(finished.failure()); });
    }

    void arrive(std::optional<Failure> failure);

    Completer<void> done;
    std::optional<Failure> firstFailure;
    int pending = 1;
};

} // namespace detail

/// Waits for every branch, then fails with the earliest failure if there was one. Read the values with result().
template <class... T>
Future<void> all(const Future<T>&... branches) {
    const auto join = std::make_shared<detail::Join>();
    (detail::Join::add(join, branches), ...);
    join->arrive({});
    return join->done.future();
}

Future<void> all(const QList<Future<void>>& branches);

/// As above, with the values in the order of the branches.
template <class T>
    requires(!std::is_void_v<T>)
Future<QList<T>> all(QList<Future<T>> branches) {
    const auto join = std::make_shared<detail::Join>();
    for (const auto& branch : branches) detail::Join::add(join, branch);
    join->arrive({});
    co_await passedOn(join->done.future());

    QList<T> values;
    values.reserve(branches.size());
    for (const auto& branch : branches) values.append(branch.result());
    co_return values;
}

/// A piece of asynchronous work that someone else starts.
template <class T = void>
using Task = std::function<Future<T>()>;

} // namespace tempi
