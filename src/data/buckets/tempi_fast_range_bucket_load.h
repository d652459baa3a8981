// A team's buckets over a range: from the caches where they can be trusted, else one request for each member's day.
#pragma once

#include "data/buckets/tempi_bucket_snapshot_request.h"
#include "data/buckets/tempi_buckets_by_day.h"

namespace tempi {

/// The backend could not vouch for a day.
struct TempiBucketCoverageUnavailable : Error {
    QString kind() const override { return u"TempiBucketCoverageUnavailable"_s; }
};

struct TempiFastRangeLoad {
    TempiBucketDays days;
    TempiBucketSnapshotRequest request;
    /// Never fetched, even when missing: the caller loads them another way.
    QList<QDate> skipDays;
    /// Given the day that an answer has added to, summed over the members known so far.
    TempiBucketPublisher onSnapshot;
};

/// The days, inclusive, that one request asks for.
using TempiFastRangeWindow = DateRange;

/// Runs of consecutive days among `days`, which are ascending. A run is cut at the longest window that one request
/// may cover, which is a single day: a member's large answer would hold back everything queued behind it.
QList<TempiFastRangeWindow> tempiMissingRangeWindows(const QList<QDate>& days);

/// Every request runs to its end, and its days are cached, before the earliest failure is thrown.
Future<TempiBucketsByDay> tempiLoadFastRangeBucketsForUsers(TempiFastRangeLoad load);

} // namespace tempi
