// The summaries that one view has shown lately, so that a return to a recent scope needs no wait.
#pragma once

#include "domain/activity/tempi_compact_period.h"

namespace tempi {

class TempiCompactSnapshotMemory {
public:
    using Summary = std::shared_ptr<const TempiCompactPeriodSummary>;

    /// `endDay` is the request's last day, cut to today.
    static bool fresh(const TempiCompactPeriodSummary& summary, const TempiCompactPeriodRequest& request, QDate endDay);

    /// Null when there is none, or when it is no longer fresh.
    Summary read(const QString& key, const TempiCompactPeriodRequest& request, QDate endDay);
    void save(const QString& key, Summary summary);
    void clear() { entries_.clear(); }

private:
    struct Entry {
        QString key;
        Summary summary;
    };

    /// The oldest first.
    QList<Entry> entries_;
};

} // namespace tempi
