// How a long read asks its caller whether the result is still wanted.
#pragma once

#include <functional>

#include "data/tempi_productivity_request_scheduler.h"

namespace tempi {

/// Without a test, a request stays current.
using TempiCurrentTest = std::function<bool()>;

/// A test that throws counts as a no.
inline bool tempiDailyConsumerIsCurrent(const TempiCurrentTest& test) {
    try {
        return !test || test();
    } catch (...) {
        return false;
    }
}

inline void tempiRequireCurrent(const TempiCurrentTest& test) {
    if (!tempiDailyConsumerIsCurrent(test)) throw TempiProductivityRequestSuperseded();
}

/// Ends as `pending` does, or as superseded when by then the test no longer passes.
template <class T>
Future<T> tempiWhileCurrent(Future<T> pending, TempiCurrentTest test) {
    const auto outcome = co_await settle(pending);
    tempiRequireCurrent(test);
    co_return outcome.value();
}

} // namespace tempi
