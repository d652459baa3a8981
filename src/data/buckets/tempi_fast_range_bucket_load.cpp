/*
 * Builds a team's sums for each day of a range from cached member days and from requests for the
 * rest. Cached lists and answers meet in parts_, which the concurrent fetches fill and the final
 * sum reads once all of them have ended. Each fetch can also publish a sum of its own days as soon
 * as it is answered. The cache generation is compared after the waits, and a change ends the load
 * as superseded, so that lists from two generations are not mixed.
 */
#include "data/buckets/tempi_fast_range_bucket_load.h"

#include "core/clock.h"
#include "data/buckets/tempi_bucket_snapshot_dependencies.h"
#include "data/buckets/tempi_known_bucket_snapshot.h"
#include "domain/activity/tempi_bucket_merge.h"

namespace tempi {
namespace {

namespace Cache = TempiFiveMinuteBucketCache;

constexpr int kLongestWindowDays = 1;
// Members whose buckets follow different rules are summed all the same, where a validated merge
// would fail the load.
constexpr auto kUnchecked = TempiMergeCheck::unchecked;
// Compared only between members, so a turn may read more: with 365 days each, the loop pauses
// after three members, at 1095.
constexpr qsizetype kDaysReadPerTurn = 1000;

// Null stands for a day that must be asked for, even if the cache holds some buckets of it.
TempiBucketList trustedDay(const TempiBucketDay& day) {
    return TempiBucketDayCoverageCache::completeDay(day);
}

class FastRangeLoad : public Shared {
public:
    explicit FastRangeLoad(TempiFastRangeLoad load) : load_(std::move(load)), days_(load_.days.untilToday()) {}

    Future<TempiBucketsByDay> run() {
        const auto dependencies = co_await passedOn(TempiBucketSnapshotDependencies::captureInTurns(days_));
        co_await passedOn(tempiHydrateBucketDays(days_));
        if (!dependencies.isCurrent()) co_await failWith(TempiProductivityRequestSuperseded());

        co_await passedOn(fetchMissingDays(dependencies.generation()));
        // From here on only the generation is compared. The revisions of single days are checked
        // by the fetch that asked for them.
        if (Cache::generation() != dependencies.generation()) co_await failWith(TempiProductivityRequestSuperseded());
        // The lists were all read before the sums began, so these are still of one moment.
        const TempiBucketsByDay merged =
            co_await passedOn(tempiMergeDaysInBackground(days_, memberLists(), kUnchecked));
        // The sums are made in the thread pool, and the caches may have been changed while they
        // were awaited.
        if (Cache::generation() != dependencies.generation()) co_await failWith(TempiProductivityRequestSuperseded());
        co_return merged;
    }

private:
    // A day for which no member has a list is absent from the result. A skipped day still appears,
    // summed over the members that had it cached.
    TempiMemberListsByDay memberLists() const {
        TempiMemberListsByDay lists;
        for (auto day = parts_.cbegin(); day != parts_.cend(); ++day) lists.insert(day.key(), day.value().values());
        return lists;
    }

    /// Reading a large team's calendar from the caches takes longer than a frame, so the event loop is given a turn
    /// after so many members' days, while what those read so far lack is being asked for.
    Future<void> fetchMissingDays(int generation) {
        QList<Future<void>> fetches;
        const QList<QDate> dates = days_.range.days();
        qsizetype readThisTurn = 0;
        for (qsizetype member = 0; member < days_.userUids.size(); ++member) {
            if (readThisTurn >= kDaysReadPerTurn) {
                co_await delay(0s);
                readThisTurn = 0;
                // Leaves the loop rather than failing at once, so that the fetches already started
                // are still awaited below. The load then ends by one of their failures or by the
                // generation check in run().
                if (Cache::generation() != generation) break;
            }
            QList<QDate> missing;
            for (const QDate date : dates) {
                // The cache is asked before the skipped days are looked at: skipping prevents a
                // request, not the use of a cached list.
                if (const TempiBucketList cached = trustedDay(days_.of(days_.userUids[member], date)))
                    parts_[date].insert(member, cached);
                else if (!load_.skipDays.contains(date))
                    missing.append(date);
            }
            for (const TempiFastRangeWindow window : tempiMissingRangeWindows(missing))
                fetches.append(fetch(member, window));
            readThisTurn += dates.size();
        }
        co_await passedOn(all(fetches));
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
        // Taken before the request and used twice: as part of its key, so that only callers who
        // saw the same revisions share it, and for the comparison after the wait.
        const QString stateBefore = cacheStateOf(target);
        // An overtaken or failed request's failure is handed on as it came: a team has hundreds.
        const auto snapshot = co_await passedOn(tempiRequestBucketSnapshot(target, load_.request, stateBefore));
        // A day of the window was changed or the generation moved during the request, so the
        // answer must not overwrite what is there now.
        if (cacheStateOf(target) != stateBefore) co_await failWith(TempiProductivityRequestSuperseded());

        // Throws before the caches or parts_ have been touched.
        tempiValidateCanonicalHistoricalBucketRange(snapshot.buckets);
        tempiCacheMemberBucketRange(target, snapshot);
        TempiMemberListsByDay known;
        for (const QDate date : window.days()) {
            const TempiBucketList cached = trustedDay(days_.of(target.userUid, date));
            // A day that is still not complete in the cache after the write takes its buckets from
            // the answer. Without any, it gets an empty list and not null, which the sums rely on.
            parts_[date].insert(member, cached ? cached : bucketsOn(snapshot, date));
            // Copies the day's lists as they are now, so parts added by other fetches during the
            // sum do not change what is published.
            known.insert(date, parts_.value(date).values());
        }
        if (load_.onSnapshot) {
            const int generation = Cache::generation();
            const TempiBucketsByDay published = co_await passedOn(tempiMergeDaysInBackground(days_, known, kUnchecked));
            // A sum overtaken by a new generation is dropped silently here, as run() makes the
            // same comparison and fails the load.
            if (Cache::generation() == generation) load_.onSnapshot(published);
        }
        // Comes last on purpose: what the answer did hold is cached and published by now, and only
        // then does the unknown day fail the load.
        if (std::ranges::any_of(snapshot.days,
                                [](const auto& day) { return day.state == TempiBucketDayState::unknown; }))
            co_await failWith(TempiBucketCoverageUnavailable());
    }

    static TempiBucketList bucketsOn(const TempiBucketRangeSnapshot& snapshot, QDate date) {
        QList<TempiFiveMinuteBucket> buckets;
        for (const TempiFiveMinuteBucket& bucket : snapshot.buckets)
            if (bucket.day() == date) buckets.append(bucket);
        return tempiShareBuckets(std::move(buckets));
    }

    const TempiFastRangeLoad load_;
    const TempiBucketDays days_;
    /// By day, then in the members' order, so that the sum does not depend on who answered first.
    QMap<QDate, QMap<qsizetype, TempiBucketList>> parts_;
};

} // namespace

// Relies on ascending days without repeats: a day given twice would start a second window of its
// own.
QList<TempiFastRangeWindow> tempiMissingRangeWindows(const QList<QDate>& days) {
    QList<TempiFastRangeWindow> windows;
    for (const QDate day : days) {
        // With a limit of 1 the next day is already too far from the start, so each day stands
        // alone. With a limit of 3, the days 5, 6, 7 and 9 would give 5 to 7 and 9.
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
