// What the overview may claim about the buckets of the selected period.
#pragma once

#include "data/buckets/tempi_five_minute_bucket_cache.h"

namespace tempi {

/// True when `shown` is exactly the cached, fresh and fraud-net buckets of every member on every day up to today, in a
/// scope that names the tolerance in force. Starts no load.
bool tempiSelectedBucketRangeIsReady(const TempiBucketDays& selection, const OptionalText& toleranceFingerprint,
                                     const QList<TempiFiveMinuteBucket>& shown);

enum class TempiBucketSelectionStatus { emptyScope, future, ready, unavailable, loading };

struct TempiBucketSelection {
    bool hasMembers = false;
    bool failed = false;
    bool rangeReady = false;
    QDate activeStart;
    bool projectionReady = false;
    QString timezone;
};

TempiBucketSelectionStatus tempiBucketSelectionStatus(const TempiBucketSelection& selection);

} // namespace tempi
