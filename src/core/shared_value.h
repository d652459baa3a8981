// An immutable value that many records hold at the price of one pointer, and that still compares by content.
#pragma once

#include <atomic>
#include <utility>

namespace tempi {

/// A large team's calendar holds millions of these, so it is one pointer wide: the count of its holders lives with the
/// value. Copies may be made and dropped on any thread.
template <class T>
class SharedValue {
public:
    SharedValue() = default;
    SharedValue(T value) : node_(new Node{.value = std::move(value)}) {}
    SharedValue(const SharedValue& other) noexcept : node_(other.node_) { hold(); }
    SharedValue(SharedValue&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
    SharedValue& operator=(const SharedValue& other) noexcept {
        if (this != &other) SharedValue(other).swap(*this);
        return *this;
    }
    SharedValue& operator=(SharedValue&& other) noexcept {
        SharedValue(std::move(other)).swap(*this);
        return *this;
    }
    ~SharedValue() { release(); }

    const T& operator*() const {
        static const T kDefault{};
        return node_ ? node_->value : kDefault;
    }
    const T* operator->() const { return &**this; }

    bool operator==(const SharedValue& other) const { return node_ == other.node_ || **this == *other; }

private:
    struct Node {
        std::atomic<int> holders{1};
        const T value;
    };

    void swap(SharedValue& other) noexcept { std::swap(node_, other.node_); }
    void hold() const noexcept {
        if (node_) node_->holders.fetch_add(1, std::memory_order_relaxed);
    }
    void release() noexcept {
        if (node_ && node_->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete node_;
    }

    Node* node_ = nullptr;
};

} // namespace tempi
