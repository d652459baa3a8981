// The daily summaries last derived for each history scope, so that a month that was seen before opens at once.
//
// Every list is sorted by day, then by member. A change of access empties the cache.
#pragma once

#include "core/future.h"
#include "domain/activity/tempi_daily_summary.h"
#include "domain/activity/tempi_five_minute_bucket.h"

#include <functional>

namespace tempi {

namespace TempiMonthHistoryCache {

QList<TempiDailySummary> read(const QString& scope);

/// Puts the member days of the buckets over those cached. The document is written once a burst of merges has ended.
QList<TempiDailySummary> mergeBuckets(const QString& scope, const QList<TempiFiveMinuteBucket>& buckets);
/// Makes the buckets all that is known of the range. Throws `ArgumentError` for a range that ends before it starts.
QList<TempiDailySummary> replaceRange(const QString& scope, const QList<TempiFiveMinuteBucket>& buckets,
                                      DateRange range);
/// Replaces the range when its load has finished without error, and merges until then.
QList<TempiDailySummary> synchronizeRange(const QString& scope, const QList<TempiFiveMinuteBucket>& buckets,
                                          DateRange range, bool rangeComplete);
/// The same, with the buckets summed in the thread pool and taken in once back. Nothing, and nothing taken in, when
/// the memory was forgotten meanwhile or a synchronisation of the scope that began later was taken in first.
Future<std::optional<QList<TempiDailySummary>>> synchronizeRangeInBackground(QString scope, TempiBucketList buckets,
                                                                             DateRange range, bool rangeComplete);

void evictDays(const QString& scope, const QList<QDate>& days);
void evictDaysAcrossScopes(const QList<QDate>& days, const std::function<bool(const QString& scope)>& matchesScope);

/// Forgets what is in memory, writes that are still waiting included, and keeps the documents.
void clearMemory();
void clear();

} // namespace TempiMonthHistoryCache

} // namespace tempi
