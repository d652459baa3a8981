// The productivity changes that a page cache has heard of. Each gives the pages that it concerns a higher version.
#pragma once

#include "domain/activity/tempi_productivity_cache_change.h"
#include "viewmodel/page_cache/tempi_scoped_cache_key.h"

namespace tempi {

bool tempiProductivityChangeMatchesPage(const TempiProductivityCacheChange& change, const TempiScopedCacheKey& key,
                                        const QString& actorUid);

class TempiProductivityPageEpochs {
public:
    void record(const TempiProductivityCacheChange& change, const QString& actorUid);

    /// 0 when no change concerns the key.
    int revisionFor(const TempiScopedCacheKey& key) const;
    void clear() { records_.clear(); }

private:
    struct Record {
        QString actorUid;
        TempiProductivityCacheChange change;
        int revision;
    };

    QList<Record> records_;
    int counter_ = 0;
};

} // namespace tempi
