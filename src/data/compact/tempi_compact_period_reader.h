// Loads a compact period summary, having the backend prepare the range first where it is far from ready.
#pragma once

#include "data/compact/tempi_compact_read_pool.h"

namespace tempi {

/// Each dashboard page has one, so that all its loads share one pool.
class TempiCompactPeriodReader : public Shared {
public:
    struct Load {
        TempiCompactPeriodRequest request;
        /// The request's end, cut to today in its zone.
        QDate effectiveEnd;
        /// Whether a statement time-out may be answered by preparing the range day by day.
        bool splitAllowed = false;
        std::function<bool()> isCurrent;
        std::function<Future<TempiCompactPeriodResponse>(TempiCompactPeriodRequest)> fetch;

        int days() const { return DateRange{request.start, effectiveEnd}.dayCount(); }
    };

    /// The last response obtained, which may still be partial; none when the load was no longer wanted.
    TempiCompactRead load(Load load);

private:
    TempiCompactRead readWhole(const Load& load);
    Future<> prepare(const Load& load, bool timedOut);

    std::shared_ptr<TempiCompactReadPool> pool_ = std::make_shared<TempiCompactReadPool>();
};

} // namespace tempi
