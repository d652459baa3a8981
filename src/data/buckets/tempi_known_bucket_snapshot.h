// What the caches already know of a team's days. Nothing here touches the network.
#pragma once

#include "data/buckets/tempi_buckets_by_day.h"

namespace tempi {

/// How many members' days are read from the caches in one turn of the event loop, where a large team's calendar would
/// freeze the window if read at once.
inline constexpr qsizetype kTempiBucketDaysReadPerTurn = 1000;

/// The team's buckets, or null unless every member's every day is cached. Days whose members turn out to follow
/// different rules are evicted, and count as missing.
TempiBucketList tempiCachedRangeBucketsForUsers(const TempiBucketDays& days, bool allowStale = true);

/// Those of the days up to today that are cached for every member, stale or not.
TempiBucketsByDay tempiKnownBucketSnapshot(const TempiBucketDays& days);

// These two fail with `TempiProductivityRequestSuperseded` when the cache changes meanwhile.

/// Brings the persisted days, and their coverage, into memory.
Future<void> tempiHydrateBucketDays(TempiBucketDays days);
/// The known snapshot, once that is done.
Future<TempiBucketsByDay> tempiHydrateKnownBucketDays(TempiBucketDays days);

} // namespace tempi
