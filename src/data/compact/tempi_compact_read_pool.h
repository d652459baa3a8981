// Admits a page's compact period reads in their order of arrival, a few at a time.
#pragma once

#include <optional>

#include "core/future.h"
#include "domain/activity/tempi_compact_period.h"

namespace tempi {

/// A read gives no response when it was no longer wanted at its turn.
using TempiCompactRead = Future<std::optional<TempiCompactPeriodResponse>>;

class TempiCompactReadPool : public Shared {
public:
    struct Admission {
        /// The read starts once fewer than this many run, and fewer than `limit()` where there is one.
        int concurrency = 1;
        std::function<int()> limit;
        std::function<bool()> isCurrent;
    };

    /// Fails with a TimeoutError after 15 s, waiting included. A read that has started keeps its slot to its end.
    TempiCompactRead run(Task<TempiCompactPeriodResponse> task, Admission admission);

private:
    struct Read;

    void drain();
    Future<> execute(std::shared_ptr<Read> read);

    QList<std::shared_ptr<Read>> waiting_;
    int running_ = 0;
};

} // namespace tempi
