// The backend's word that a cached day is complete, which tells an empty day from one that was never loaded.
//
// It holds for the very list that was cached when it was recorded, and only while that list is fresh.
#pragma once

#include "data/buckets/tempi_five_minute_bucket_cache.h"
#include "domain/activity/tempi_bucket_range_snapshot.h"

namespace tempi {

namespace TempiBucketDayCoverageCache {

bool isComplete(const TempiBucketDay& day);
bool emptyIsComplete(const TempiBucketDay& day);
/// The day's fresh buckets when they are complete, else null.
TempiBucketList completeDay(const TempiBucketDay& day);

/// As `emptyIsComplete` of every one of `days.each()`; false when there are none, or a member is blank.
/// For a calendar that asks it of a whole team: the parts of the keys that the members share are made once, and a
/// day's freshness judged once for the members saved at one moment.
bool emptyIsCompleteForAll(const TempiBucketDays& days);

/// Does nothing unless the day is cached and its buckets agree with the state.
void write(const TempiBucketDay& day, TempiBucketDayState state, Instant savedAt, const QString& sourceRevision);

/// Restores the coverage of a cached day from the persisted records. Never fails.
Future<void> hydrate(TempiBucketDay day);

} // namespace TempiBucketDayCoverageCache

/// One member's range of days within a cache scope.
struct TempiMemberBucketRange {
    DateRange range;
    QString scope;
    QString timezone;
    QString userUid;
};

/// Caches the complete days of a snapshot, with their coverage, as captured when it was computed. A day that is
/// already cached from a later moment stays.
void tempiCacheMemberBucketRange(const TempiMemberBucketRange& target, const TempiBucketRangeSnapshot& snapshot);

} // namespace tempi
