// Buckets held day by day, so that replacing one day, or handing all of them on, copies no bucket.
#pragma once

#include "data/buckets/tempi_five_minute_bucket_cache.h"

#include <QMap>

namespace tempi {

/// Each day's list is sorted by start and never null. Two are equal when they hold the very same lists.
using TempiBucketsByDay = QMap<QDate, TempiBucketList>;
using TempiBucketPublisher = Callback<const TempiBucketsByDay&>;

bool tempiHasBuckets(const TempiBucketsByDay& days);
/// All of them in one list, sorted by start.
TempiBucketList tempiJoinBucketDays(const TempiBucketsByDay& days);

/// The team's buckets of a day, from its members' lists. Throws `StateError` when the members' buckets were not all
/// calculated under the same rules. While anyone holds the result, the same lists give that very result again, so a day
/// is summed once however often it is published.
TempiBucketList tempiValidatedMergedBuckets(const TempiBucketDays& team, QDate day,
                                            const QList<TempiBucketList>& members);

/// Whether a sum fails when its members followed different rules, or is made all the same.
enum class TempiMergeCheck { unchecked, validated };

/// The same, summed in the thread pool: a day of a large team takes longer than a frame. A caller with the same lists
/// joins a sum under way. The result is of the lists given, whatever the cache holds by the time it comes, so a caller
/// checks after the wait that what it read still stands.
Future<TempiBucketList> tempiMergeBucketsInBackground(const TempiBucketDays& team, QDate day,
                                                      const QList<TempiBucketList>& members, TempiMergeCheck check);

/// Each day's members' lists, in the members' order.
using TempiMemberListsByDay = QMap<QDate, QList<TempiBucketList>>;

/// Every day summed so, a few at a time. Fails with the first failure of a day.
Future<TempiBucketsByDay> tempiMergeDaysInBackground(TempiBucketDays team, TempiMemberListsByDay days,
                                                     TempiMergeCheck check);

} // namespace tempi
