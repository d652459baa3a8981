#include "data/buckets/tempi_prioritized_bucket_requests.h"

#include "data/buckets/tempi_buckets_by_day.h"
#include "domain/activity/tempi_bucket_merge.h"
#include "domain/zones/tempi_timezones.h"

namespace tempi {
namespace {

TempiFiveMinuteBucket emptied(const TempiFiveMinuteBucket& bucket) {
    return {.context = bucket.context,
            .start = bucket.start,
            .end = bucket.end,
            .rawAbsentSeconds = kTempiBucketSeconds,
            .bucketIndex = bucket.bucketIndex,
            .effectiveIntervals = {{bucket.start, bucket.end, kTempiAbsentClassification}}};
}

Future<QList<TempiFiveMinuteBucket>> fetchElapsed(TempiBucketDay day, TempiBucketDayRequest request) {
    co_return tempiClampFutureBuckets(co_await request.fetch(day), day.day, day.timezone);
}

Future<TempiBucketList> attempt(QString userUid, std::function<Future<TempiBucketList>(const QString&)> load,
                                Callback<QString> onFailure) {
    try {
        const TempiBucketList buckets = co_await load(userUid);
        tempiValidateCanonicalHistoricalBucketRange(*buckets);
        co_return buckets;
    } catch (...) {
        if (!Failure::current().is<TempiProductivityRequestSuperseded>()) onFailure(userUid);
        throw;
    }
}

} // namespace

QList<TempiFiveMinuteBucket> tempiClampFutureBuckets(QList<TempiFiveMinuteBucket> buckets, QDate localDay,
                                                     const QString& timezone) {
    const WallClock present = tempiNowForTimezone(timezone);
    if (localDay != present.date()) return buckets;
    for (TempiFiveMinuteBucket& bucket : buckets)
        if (bucket.bucketIndex > present.secondOfDay() / kTempiBucketSeconds) bucket = emptied(bucket);
    return buckets;
}

Future<TempiBucketList> tempiLoadCachedDayBucketRequest(const TempiBucketDay& day,
                                                        const TempiBucketDayRequest& request) {
    return TempiFiveMinuteBucketCache::loadDay(day, {.loader = [day, request] { return fetchElapsed(day, request); },
                                                     .priority = request.priority,
                                                     .requestScope = request.requestScope});
}

Future<QList<TempiBucketList>>
tempiLoadResilientMemberBucketBatches(QStringList userUids, std::function<Future<TempiBucketList>(const QString&)> load,
                                      Callback<QString> onFailure) {
    QList<Future<TempiBucketList>> attempts;
    for (const QString& userUid : std::as_const(userUids)) attempts.append(attempt(userUid, load, onFailure));
    co_await settle(all(attempts));
    QList<TempiBucketList> lists;
    for (const Future<TempiBucketList>& finished : std::as_const(attempts)) lists.append(finished.result());
    co_return lists;
}

Future<TempiBucketList> tempiLoadDayBucketsForUsers(TempiBucketDays team, QDate day, TempiBucketDayRequest request) {
    const QList<TempiBucketList> lists = co_await tempiLoadResilientMemberBucketBatches(
        team.userUids,
        [&](const QString& userUid) { return tempiLoadCachedDayBucketRequest(team.of(userUid, day), request); },
        [&](const QString& userUid) { TempiFiveMinuteBucketCache::evictDay(team.of(userUid, day)); });
    co_return tempiValidatedMergedBuckets(team, day, lists);
}

} // namespace tempi
