// A member's buckets over several days, with the backend's word on how complete each day is.
#pragma once

#include "domain/activity/tempi_five_minute_bucket.h"

namespace tempi {

enum class TempiBucketDayState { complete, completeEmpty, future, unknown };

struct TempiBucketDayCoverage {
    QDate localDay;
    TempiBucketDayState state = TempiBucketDayState::unknown;

    /// True when the backend has said all there is to say about the day, even if that is nothing.
    bool isComplete() const {
        return state == TempiBucketDayState::complete || state == TempiBucketDayState::completeEmpty;
    }
    bool operator==(const TempiBucketDayCoverage&) const = default;
};

struct TempiBucketRangeSnapshot {
    QList<TempiFiveMinuteBucket> buckets;
    QList<TempiBucketDayCoverage> days;
    Instant computedAt;
    QString sourceRevision;
    /// "busy" when some days are unknown only because the backend had no time for them.
    OptionalText pendingReason;

    bool operator==(const TempiBucketRangeSnapshot&) const = default;
};

} // namespace tempi
