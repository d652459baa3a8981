// The only way off the UI thread, for work that is heavy and touches nothing shared: parsing, decoding and summing
// buckets, and freeing what the caches let go of (`releaseInBackground`).
#pragma once

#include "core/future.h"
#include "core/process_wide.h"

namespace tempi {

class Workers {
public:
    static std::shared_ptr<Workers> createDefault();
    virtual ~Workers() = default;

    /// Runs `work` on another thread, then `done` on the UI thread.
    virtual void run(Callback<> work, Callback<> done) = 0;
};

/// The result of `work`, computed in the thread pool. It must not use futures, timers or process-wide state.
template <class F, class T = std::invoke_result_t<F>>
Future<T> inBackground(F work) {
    const auto outcome = std::make_shared<std::variant<std::monostate, T, Failure>>();
    Completer<T> completer;
    processWide<Workers>().run(
        [outcome, work = std::move(work)] {
            try {
                outcome->template emplace<1>(work());
            } catch (...) {
                outcome->template emplace<2>(Failure::current());
            }
        },
        [outcome, completer] {
            if (outcome->index() == 1)
                completer.complete(std::get<1>(std::move(*outcome)));
            else
                completer.fail(std::get<2>(*outcome));
        });
    return completer.future();
}

} // namespace tempi
