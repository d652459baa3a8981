// A load of a policy that is given a time limit, and one more try after a short pause.
#pragma once

#include "core/clock.h"

namespace tempi {

inline constexpr Duration kTempiPolicyLoadLimit = 5s;
inline constexpr Duration kTempiPolicyRetryPause = 250ms;

/// The first value that `load` yields within its limit, or none after two failures, an empty answer counting as one.
/// It never fails. An attempt past its limit goes on, and its late answer is dropped.
template <class T>
Future<std::optional<T>> tempiLoadPolicyWithRetry(std::function<Future<std::optional<T>>()> load) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0) co_await delay(kTempiPolicyRetryPause);
        Future<std::optional<T>> answer = Future<std::optional<T>>::ready();
        try {
            answer = withTimeout(load(), kTempiPolicyLoadLimit);
        } catch (const std::exception&) {
            continue;
        }
        const auto outcome = co_await settle(answer);
        if (outcome.ok() && outcome.value()) co_return outcome.value();
    }
    co_return std::nullopt;
}

} // namespace tempi
