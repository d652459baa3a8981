#include "data/buckets/tempi_fast_range_bucket_load.h"

#include "core/clock.h"
#include "data/buckets/tempi_bucket_snapshot_dependencies.h"
#include "data/buckets/tempi_known_bucket_snapshot.h"
#include "domain/activity/tempi_bucket_merge.h"

namespace tempi {
namespace {

namespace Cache = TempiFiveMinuteBucketCache;

constexpr int kLongestWindowDays = 1;
/// Summing a large team's calendar takes long enough to freeze the window, so the event loop is given a turn after
/// so many members' days.
constexpr qsizetype kDaysMergedPerTurn = 250;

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
        co_return co_await mergedDays();
    }

private:
    /// The lists were all read before the first turn is given away, so the sum is still of one moment.
    Future<TempiBucketsByDay> mergedDays() {
        TempiBucketsByDay result;
        qsizetype mergedThisTurn = 0;
        for (const QDate date : parts_.keys()) {
            if (mergedThisTurn >= kDaysMergedPerTurn) {
                co_await delay(0s);
                mergedThisTurn = 0;
            }
            result.insert(date, mergedOn(date));
            mergedThisTurn += parts_.value(date).size();
        }
        co_return result;
    }

    QList<Future<void>> fetchMissingDays() {
        QList<Future<void>> fetches;
        const QList<QDate> dates = days_.range.days();
        for (qsizetype member = 0; member < days_.userUids.size(); ++member) {
            QList<QDate> missing;
            for (const QDate date : dates) {
                if (const TempiBucketList cached = trustedDay(days_.of(days_.userUids[member], date)))
                    parts_[date].insert(member, cached);
                else if (!load_.skipDays.contains(date))
                    missing.append(date);
            }
            for (const TempiFastRangeWindow window : tempiMissingRangeWindows(missing))
                fetches.append(fetch(member, window));
        }
        return fetches;
    }

    /// The generation and the revisions of the window's days, which no answer may outlive.
    QString cacheStateOf(const TempiMemberBucketRange& target) const {
        QString state = u"window|" + QString::number(Cache::generation());
        for (const QDate date : target.range.days())
            state += u'|' + QString::number(Cache::revisionFor(Cache::dayKey(days_.of(target.userUid, date))));
        return state;
    }

    Future<void> fetch(qsizetype member, TempiFastRangeWindow window) {
        const TempiMemberBucketRange target{window, days_.scope, days_.timezone, days_.userUids[member]};
        const QString stateBefore = cacheStateOf(target);
        const auto snapshot = co_await tempiRequestBucketSnapshot(target, load_.request, stateBefore);
        if (cacheStateOf(target) != stateBefore) throw TempiProductivityRequestSuperseded();

        tempiValidateCanonicalHistoricalBucketRange(snapshot.buckets);
        tempiCacheMemberBucketRange(target, snapshot);
        TempiBucketsByDay published;
        for (const QDate date : window.days()) {
            const TempiBucketList cached = trustedDay(days_.of(target.userUid, date));
            parts_[date].insert(member, cached ? cached : bucketsOn(snapshot, date));
            published.insert(date, mergedOn(date));
        }
        if (load_.onSnapshot) load_.onSnapshot(published);
        if (std::ranges::any_of(snapshot.days,
                                [](const auto& day) { return day.state == TempiBucketDayState::unknown; }))
            throw TempiBucketCoverageUnavailable();
    }

    static TempiBucketList bucketsOn(const TempiBucketRangeSnapshot& snapshot, QDate date) {
        QList<TempiFiveMinuteBucket> buckets;
        for (const TempiFiveMinuteBucket& bucket : snapshot.buckets)
            if (bucket.day() == date) buckets.append(bucket);
        return tempiShareBuckets(std::move(buckets));
    }

    TempiBucketList mergedOn(QDate date) const { return tempiMergedBuckets(days_, date, parts_.value(date).values()); }

    const TempiFastRangeLoad load_;
    const TempiBucketDays days_;
    /// By day, then in the members' order, so that the sum does not depend on who answered first.
    QMap<QDate, QMap<qsizetype, TempiBucketList>> parts_;
};

} // namespace

QList<TempiFastRangeWindow> tempiMissingRangeWindows(const QList<QDate>& days) {
    QList<TempiFastRangeWindow> windows;
    for (const QDate day : days) {
        const bool extends = !windows.isEmpty() && windows.last().end.addDays(1) == day &&
                             windows.last().start.daysTo(day) < kLongestWindowDays;
        if (extends)
            windows.last().end = day;
        else
            windows.append({day, day});
    }
    return windows;
}

Future<TempiBucketsByDay> tempiLoadFastRangeBucketsForUsers(TempiFastRangeLoad load) {
    return std::make_shared<FastRangeLoad>(std::move(load))->run();
}

} // namespace tempi
