// Lets callers that ask for the same thing at the same time share one operation.
#pragma once

#include "core/future.h"

#include <map>

namespace tempi {

/// `Key` is ordered by `<`.
template <class Key, class T>
class TempiScopedSingleFlight : public Shared {
public:
    /// The running operation of that key, else the one that `action` starts. It is forgotten once it ends.
    Future<T> run(const Key& key, Task<T> action) {
        if (const auto found = running_.find(key); found != running_.end()) return found->second;
        const Future<T> future = start(std::move(action));
        running_.emplace(key, future);
        future.whenDone(whileAlive([this, key] { running_.erase(key); }));
        return future;
    }

private:
    /// Hands the action's own future on, so that its failure is not thrown again on the way.
    static Future<T> start(const Task<T>& action) {
        try {
            return action();
        } catch (...) {
            return Future<T>::failed(Failure::current());
        }
    }

    std::map<Key, Future<T>> running_;
};

} // namespace tempi
