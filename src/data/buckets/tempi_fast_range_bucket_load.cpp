#include "data/buckets/tempi_fast_range_bucket_load.h"

#include "data/buckets/tempi_bucket_snapshot_dependencies.h"
#include "data/buckets/tempi_known_bucket_snapshot.h"
#include "domain/activity/tempi_bucket_merge.h"

namespace tempi {
namespace {

namespace Cache = TempiFiveMinuteBucketCache;

TempiBucketList trustedDay(const TempiBucketDay& day) {
    return TempiBucketDayCoverageCache::isComplete(day) ? Cache::readDay(day) : nullptr;
}

class FastRangeLoad : public Shared {
public:
    explicit FastRangeLoad(TempiFastRangeLoad load) : load_(std::move(load)), days_(load_.days.untilToday()) {}

    Future<TempiBucketsByDay> run() {
        const auto dependencies = TempiBucketSnapshotDependencies::capture(days_);
        co_await tempiHydrateBucketDays(days_);
        if (!dependencies.isCurrent()) throw TempiProductivityRequestSuperseded();

        co_await all(fetchMissingDays());
        if (Cache::generation() != dependencies.generation()) throw TempiProductivityRequestSuperseded();
        TempiBucketsByDay result;
        for (const QDate date : parts_.keys()) result.insert(date, mergedOn(date));
        co_return result;
    }

private:
    QList<Future<void>> fetchMissingDays() {
        QList<Future<void>> fetches;
        const QList<QDate> dates = days_.range.days();
        for (qsizetype member = 0; member < days_.userUids.size(); ++member) {
            for (const QDate date : dates) {
                if (const TempiBucketList cached = trustedDay(days_.of(days_.userUids[member], date)))
                    parts_[date].insert(member, cached);
                else if (!load_.skipDays.contains(date))
                    fetches.append(fetch(member, date));
            }
        }
        return fetches;
    }

    Future<void> fetch(qsizetype member, QDate date) {
        const TempiBucketDay day = days_.of(days_.userUids[member], date);
        const auto cacheState = [key = Cache::dayKey(day)] {
            return u"day|%1|%2"_s.arg(Cache::generation()).arg(Cache::revisionFor(key));
        };
        const QString stateBefore = cacheState();
        const TempiMemberBucketRange target{{date, date}, day.scope, day.timezone, day.userUid};
        const auto snapshot = co_await tempiRequestBucketSnapshot(target, load_.request, stateBefore);
        if (cacheState() != stateBefore) throw TempiProductivityRequestSuperseded();

        tempiValidateCanonicalHistoricalBucketRange(snapshot.buckets);
        tempiCacheMemberBucketRange(target, snapshot);
        const TempiBucketList cached = trustedDay(day);
        parts_[date].insert(member, cached ? cached : tempiShareBuckets(snapshot.buckets));
        if (load_.onSnapshot) load_.onSnapshot({{date, mergedOn(date)}});
        if (snapshot.days.contains(TempiBucketDayCoverage{date, TempiBucketDayState::unknown}))
            throw TempiBucketCoverageUnavailable();
    }

    TempiBucketList mergedOn(QDate date) const { return tempiMergedBuckets(days_, date, parts_.value(date).values()); }

    const TempiFastRangeLoad load_;
    const TempiBucketDays days_;
    /// By day, then in the members' order, so that the sum does not depend on who answered first.
    QMap<QDate, QMap<qsizetype, TempiBucketList>> parts_;
};

} // namespace

Future<TempiBucketsByDay> tempiLoadFastRangeBucketsForUsers(TempiFastRangeLoad load) {
    return std::make_shared<FastRangeLoad>(std::move(load))->run();
}

} // namespace tempi
