// Loads the calendar around the selected period, and that period first.
#pragma once

#include "data/buckets/tempi_platform_bucket_source.h"

namespace tempi {

struct TempiPlatformBucketRangeLoad {
    TempiPlatformBucketSource source;
    /// The whole calendar.
    TempiBucketDays days;
    DateRange selected;
    /// What is on show already.
    TempiBucketsByDay seed;
    TempiBucketPublisher onPublish;
};

/// A failure of the selected period is thrown as it is, a later one as `TempiHistoricalBucketLoadFailure`.
Future<TempiBucketsByDay> tempiLoadPlatformBucketRange(TempiPlatformBucketRangeLoad load);

} // namespace tempi
