// An immutable value that many records hold at the price of one pointer, and that still compares by content.
#pragma once

#include <memory>
#include <utility>

namespace tempi {

template <class T>
class SharedValue {
public:
    SharedValue() = default;
    SharedValue(T value) : value_(std::make_shared<const T>(std::move(value))) {}

    const T& operator*() const {
        static const T kDefault{};
        return value_ ? *value_ : kDefault;
    }
    const T* operator->() const { return &**this; }

    bool operator==(const SharedValue& other) const { return value_ == other.value_ || **this == *other; }

private:
    std::shared_ptr<const T> value_;
};

} // namespace tempi
