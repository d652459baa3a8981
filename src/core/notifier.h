// Change notifications. Every listener is owned by a Subscription, which cancels it when destroyed.
#pragma once

#include <memory>
#include <vector>

#include "core/callback.h"

namespace tempi {

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<void> listener) : listener_(std::move(listener)) {}
    Subscription(Subscription&&) = default;
    Subscription& operator=(Subscription&&) = default;

    void cancel() { listener_.reset(); }
    bool isActive() const { return listener_ != nullptr; }

private:
    std::shared_ptr<void> listener_;
};

/// Hands each event to its listeners at once, in the order they came. A listener may subscribe, cancel or publish
/// meanwhile: one that was cancelled is not called, one that was added waits for the next event.
template <class... Event>
class Stream {
public:
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    Subscription listen(Callback<const Event&...> callback) const {
        if (listeners_.size() == listeners_.capacity()) {
            std::erase_if(listeners_, [](const auto& listener) { return listener.expired(); });
            listeners_.reserve(2 * listeners_.size());
        }
        auto listener = std::make_shared<Listener>(std::move(callback));
        listeners_.push_back(listener);
        return Subscription(std::move(listener));
    }

    void publish(const Event&... event) const {
        for (const auto& weak : std::vector(listeners_))
            if (const auto listener = weak.lock()) (*listener)(event...);
    }

private:
    using Listener = Callback<const Event&...>;
    mutable std::vector<std::weak_ptr<Listener>> listeners_;
};

/// Says "something changed" and lets the listeners look for themselves.
class Notifier {
public:
    Subscription listen(Callback<> callback) const { return changes_->listen(std::move(callback)); }
    void notifyListeners() const { std::shared_ptr(changes_)->publish(); }

    /// Tells this notifier from a later one at the same address.
    std::weak_ptr<const void> identity() const { return changes_; }

    Notifier() = default;
    Notifier(const Notifier&) = delete;
    Notifier& operator=(const Notifier&) = delete;

private:
    std::shared_ptr<Stream<>> changes_ = std::make_shared<Stream<>>();
};

/// A value that notifies when it is set to a different one.
template <class T>
class ValueNotifier : public Notifier {
public:
    explicit ValueNotifier(T value = {}) : value_(std::move(value)) {}

    const T& value() const { return value_; }

    void set(T value) {
        if (value == value_) return;
        value_ = std::move(value);
        notifyListeners();
    }

private:
    T value_;
};

} // namespace tempi
