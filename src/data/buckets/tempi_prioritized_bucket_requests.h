// Loading a day member by member through the day cache: the way for a backend that has no range snapshot.
#pragma once

#include "data/buckets/tempi_five_minute_bucket_cache.h"

namespace tempi {

struct TempiBucketDayRequest {
    std::function<Future<QList<TempiFiveMinuteBucket>>(const TempiBucketDay&)> fetch;
    TempiProductivityRequestScope requestScope;
    TempiProductivityRequestPriority priority = TempiProductivityRequestPriority::fiveMinuteBucket;
};

/// When the day is today, blanks the buckets that have not begun.
QList<TempiFiveMinuteBucket> tempiClampFutureBuckets(QList<TempiFiveMinuteBucket> buckets, QDate localDay,
                                                     const QString& timezone);

Future<TempiBucketList> tempiLoadCachedDayBucketRequest(const TempiBucketDay& day,
                                                        const TempiBucketDayRequest& request);

/// One checked list for each member. Every load runs to its end; then the first member's failure is thrown.
/// `onFailure` is told of each member that failed for another reason than being overtaken.
Future<QList<TempiBucketList>>
tempiLoadResilientMemberBucketBatches(QStringList userUids, std::function<Future<TempiBucketList>(const QString&)> load,
                                      Callback<QString> onFailure);

/// The team's buckets of `day`. The day of a member that fails is evicted.
Future<TempiBucketList> tempiLoadDayBucketsForUsers(TempiBucketDays team, QDate day, TempiBucketDayRequest request);

} // namespace tempi
