#include "data/buckets/tempi_known_bucket_snapshot.h"

#include "core/clock.h"
#include "data/buckets/tempi_bucket_day_coverage_cache.h"

namespace tempi {
namespace {

namespace Cache = TempiFiveMinuteBucketCache;

/// Going through a large team's calendar takes long enough to freeze the window, so the event loop is given a turn
/// after so many members' days.
constexpr qsizetype kDaysHydratedPerTurn = 250;

/// Every member's list of the day. An empty one only counts when the backend has said that it is empty.
std::optional<QList<TempiBucketList>> cachedMemberLists(const TempiBucketDays& days, QDate date, bool allowStale) {
    QList<TempiBucketList> lists;
    for (const QString& userUid : days.userUids) {
        const TempiBucketDay day = days.of(userUid, date);
        const TempiBucketList list = Cache::readDay(day, allowStale);
        if (!list || (list->isEmpty() && !TempiBucketDayCoverageCache::emptyIsComplete(day))) return std::nullopt;
        lists.append(list);
    }
    return lists;
}

Future<void> hydrate(TempiBucketDay day) {
    co_await Cache::hydrateDay(day);
    co_await TempiBucketDayCoverageCache::hydrate(day);
}

} // namespace

TempiBucketList tempiCachedRangeBucketsForUsers(const TempiBucketDays& days, bool allowStale) {
    TempiBucketsByDay merged;
    for (const QDate day : days.range.days()) {
        const auto lists = cachedMemberLists(days, day, allowStale);
        if (!lists) return nullptr;
        try {
            merged.insert(day, tempiValidatedMergedBuckets(days, day, *lists));
        } catch (const StateError&) {
            tempiEvictCachedBucketRange(days.scope, days.range.days(), days.timezone, days.userUids);
            return nullptr;
        }
    }
    return tempiJoinBucketDays(merged);
}

TempiBucketsByDay tempiKnownBucketSnapshot(const TempiBucketDays& days) {
    TempiBucketsByDay known;
    for (const QDate day : days.untilToday().range.days())
        if (const TempiBucketList buckets = tempiCachedRangeBucketsForUsers(days.on(day))) known.insert(day, buckets);
    return known;
}

Future<void> tempiHydrateBucketDays(TempiBucketDays days) {
    const int generation = Cache::generation();
    const QList<TempiBucketDay> each = days.each();
    for (qsizetype first = 0; first < each.size(); first += kDaysHydratedPerTurn) {
        if (first > 0) co_await delay(0s);
        QList<Future<void>> hydrations;
        for (const TempiBucketDay& day : each.mid(first, kDaysHydratedPerTurn))
            if (!TempiBucketDayCoverageCache::isComplete(day)) hydrations.append(hydrate(day));
        co_await all(hydrations);
    }
    if (generation != Cache::generation()) throw TempiProductivityRequestSuperseded();
}

Future<TempiBucketsByDay> tempiHydrateKnownBucketDays(TempiBucketDays days) {
    co_await tempiHydrateBucketDays(days);
    const int generation = Cache::generation();
    const qint64 changes = Cache::changeCount();
    TempiMemberListsByDay known;
    qsizetype readThisTurn = 0;
    for (const QDate day : days.untilToday().range.days()) {
        if (readThisTurn >= kTempiBucketDaysReadPerTurn) {
            co_await delay(0s);
            readThisTurn = 0;
        }
        if (const auto lists = cachedMemberLists(days, day, true)) known.insert(day, *lists);
        readThisTurn += days.userUids.size();
    }
    const auto sums = co_await settle(tempiMergeDaysInBackground(days, known, TempiMergeCheck::validated));
    if (generation != Cache::generation()) throw TempiProductivityRequestSuperseded();
    if (sums.ok() && changes == Cache::changeCount()) co_return sums.value();
    // A day was evicted meanwhile, or did not hold together: the cache is read again at one moment, which finds the
    // sums above where they are still of its lists, and evicts what must be.
    co_return tempiKnownBucketSnapshot(days);
}

} // namespace tempi
