// Checking that the buckets of several members belong together, and summing them into a team's.
#pragma once

#include "domain/activity/tempi_five_minute_bucket.h"

namespace tempi {

/// Throws `StateError` when a bucket names no calculation, or when two of the same five minutes were calculated under
/// different rules. Different moments may differ: tolerance changes over time.
void tempiValidateCanonicalHistoricalBucketRange(const QList<TempiFiveMinuteBucket>& buckets);

/// One bucket for each day and index, sorted by start: a member's own when it is alone, else their sum, with a lane
/// for each. Throws `StateError` rather than count a member twice.
QList<TempiFiveMinuteBucket> tempiMergeTeamFiveMinuteBuckets(const QList<TempiFiveMinuteBucket>& buckets);

// The same two for buckets held member by member, which spares copying them into one list.
void tempiValidateMemberBucketLists(const QList<TempiBucketList>& lists);
QList<TempiFiveMinuteBucket> tempiMergeMemberBucketLists(const QList<TempiBucketList>& lists);

} // namespace tempi
