// Remembers one costly result for as long as what it was computed from stays equal.
#pragma once

#include <optional>
#include <utility>

namespace tempi {

/// A tuple makes a good key: shared pointers in it compare by identity, and copies of one QList at no cost.
template <class Key, class Value>
class Memo {
public:
    template <class Compute>
    const Value& get(Key key, Compute compute) {
        if (!held_ || !(held_->first == key))
            held_ = {std::move(key), compute()};
        else
            // An equal key in other storage, such as the same answer read again: held from now on, so that the next
            // comparisons with it are by identity rather than item by item.
            held_->first = std::move(key);
        return held_->second;
    }

private:
    std::optional<std::pair<Key, Value>> held_;
};

} // namespace tempi
