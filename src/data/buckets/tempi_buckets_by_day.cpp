#include "data/buckets/tempi_buckets_by_day.h"

#include "core/numbers.h"
#include "core/process_wide.h"
#include "core/text.h"
#include "core/workers.h"
#include "domain/activity/tempi_bucket_merge.h"

#include <QHash>

namespace tempi {
namespace {

/// A day of a large team takes some milliseconds to sum. Answers are parsed in the same pool, so a load keeps no more
/// than this many sums waiting there at a time.
constexpr qsizetype kSumsUnderWay = 2;

/// A sum being made in the thread pool, which a caller with the same lists joins.
struct PendingSum {
    QList<TempiBucketList::weak_type> members;
    Future<TempiBucketList> sum;
    bool validated = false;
    quint64 turn = 0;
};

/// All weak: remembering a merge keeps no bucket in memory.
struct Merge {
    QList<TempiBucketList::weak_type> members;
    TempiBucketList::weak_type result;
    bool validated = false;
    /// Dropped when it ends, since its future holds its result.
    std::optional<PendingSum> pending;
};

struct LatestMerges {
    QHash<QString, Merge> byDay;
    quint64 sumsStarted = 0;
};

TempiBucketList concatenated(const QList<TempiBucketList>& lists) {
    if (lists.size() == 1) return lists.front();
    QList<TempiFiveMinuteBucket> buckets;
    buckets.reserve(sumOf(lists, [](const TempiBucketList& list) { return list->size(); }));
    for (const TempiBucketList& list : lists) buckets.append(*list);
    return tempiShareBuckets(std::move(buckets));
}

/// A team bucket lists its members' lanes by user id. Given in that order, the lists spare the merge a sort of every
/// one of the day's 288 slots.
QList<TempiBucketList> byMember(QList<TempiBucketList> lists) {
    const auto userUidOf = [](const TempiBucketList& list) {
        return list->isEmpty() ? QString() : list->front().userUid();
    };
    stableSort(lists, [&](const TempiBucketList& a, const TempiBucketList& b) { return userUidOf(a) < userUidOf(b); });
    return lists;
}

bool isMergedAlready(const QList<TempiFiveMinuteBucket>& buckets) {
    return std::ranges::adjacent_find(buckets, std::greater_equal(), &TempiFiveMinuteBucket::start) == buckets.end();
}

QString teamDayKey(const TempiBucketDays& team, QDate day) {
    return TempiFiveMinuteBucketCache::dayKey({day, team.scope, team.timezone, kTempiTeamUserUid});
}

Merge& latestOn(const QString& teamDayKey) {
    return processWide<LatestMerges>().byDay[teamDayKey];
}

bool sameLists(const QList<TempiBucketList::weak_type>& known, const QList<TempiBucketList>& members) {
    return std::ranges::equal(known, members, {}, &TempiBucketList::weak_type::lock);
}

/// The sum already made of these lists, or null. One that was not validated is not taken for one that must be.
TempiBucketList remembered(const Merge& latest, const QList<TempiBucketList>& members, bool validate) {
    if (!sameLists(latest.members, members)) return nullptr;
    const TempiBucketList result = latest.result.lock();
    return result && (latest.validated || !validate) ? result : nullptr;
}

bool isBeingSummed(const Merge& latest, const QList<TempiBucketList>& members, bool validate) {
    return latest.pending && (latest.pending->validated || !validate) && sameLists(latest.pending->members, members);
}

/// Their sum, when it is known but has not been validated.
TempiBucketList unvalidatedSum(const Merge& latest, const QList<TempiBucketList>& members) {
    return sameLists(latest.members, members) ? latest.result.lock() : nullptr;
}

/// Uses nothing but the lists, so that it may run in the thread pool.
TempiBucketList summed(const QList<TempiBucketList>& members, bool validate, const TempiBucketList& unvalidated) {
    if (validate) tempiValidateMemberBucketLists(members);
    if (unvalidated) return unvalidated;
    const bool alone = members.size() == 1 && isMergedAlready(*members.front());
    return alone ? members.front() : tempiShareBuckets(tempiMergeMemberBucketLists(byMember(members)));
}

void remember(Merge& latest, const QList<TempiBucketList>& members, const TempiBucketList& result, bool validated) {
    latest.members = {members.begin(), members.end()};
    latest.result = result;
    latest.validated = validated;
}

TempiBucketList validatedSum(const TempiBucketDays& team, QDate day, const QList<TempiBucketList>& members) {
    Merge& latest = latestOn(teamDayKey(team, day));
    if (TempiBucketList result = remembered(latest, members, true)) return result;
    TempiBucketList result = summed(members, true, unvalidatedSum(latest, members));
    remember(latest, members, result, true);
    return result;
}

/// Validated whatever the caller asks, as the pool has the time for it and a reader that must have the lists validated
/// would otherwise do it on the UI thread.
Future<TempiBucketList> summedInBackground(QString key, QList<TempiBucketList> members, bool validate,
                                           TempiBucketList unvalidated, quint64 turn) {
    const auto outcome = co_await settle(inBackground([members, validate, unvalidated] {
        try {
            return std::pair(summed(members, true, unvalidated), true);
        } catch (const StateError&) {
            if (validate) throw;
            return std::pair(summed(members, false, unvalidated), false);
        }
    }));
    Merge& latest = latestOn(key);
    if (latest.pending && latest.pending->turn == turn) latest.pending.reset();
    const auto [result, validated] = outcome.value();
    // Other lists of the day may have been summed meanwhile: the latest sum to end is the one remembered.
    remember(latest, members, result, validated);
    co_return result;
}

Future<TempiBucketList> mergedInBackground(const TempiBucketDays& team, QDate day,
                                           const QList<TempiBucketList>& members, bool validate) {
    const QString key = teamDayKey(team, day);
    const Merge& latest = latestOn(key);
    if (TempiBucketList result = remembered(latest, members, validate)) return Future<TempiBucketList>::ready(result);
    if (isBeingSummed(latest, members, validate)) return latest.pending->sum;

    const quint64 turn = ++processWide<LatestMerges>().sumsStarted;
    const Future<TempiBucketList> sum =
        summedInBackground(key, members, validate, unvalidatedSum(latest, members), turn);
    latestOn(key).pending = PendingSum{{members.begin(), members.end()}, sum, validate, turn};
    return sum;
}

} // namespace

bool tempiHasBuckets(const TempiBucketsByDay& days) {
    return std::ranges::any_of(days, [](const TempiBucketList& buckets) { return !buckets->isEmpty(); });
}

TempiBucketList tempiJoinBucketDays(const TempiBucketsByDay& days) {
    return concatenated(days.values());
}

TempiBucketList tempiValidatedMergedBuckets(const TempiBucketDays& team, QDate day,
                                            const QList<TempiBucketList>& members) {
    return validatedSum(team, day, members);
}

Future<TempiBucketList> tempiMergeBucketsInBackground(const TempiBucketDays& team, QDate day,
                                                      const QList<TempiBucketList>& members, TempiMergeCheck check) {
    return mergedInBackground(team, day, members, check == TempiMergeCheck::validated);
}

Future<TempiBucketsByDay> tempiMergeDaysInBackground(TempiBucketDays team, TempiMemberListsByDay days,
                                                     TempiMergeCheck check) {
    TempiBucketsByDay sums;
    QList<std::pair<QDate, Future<TempiBucketList>>> underWay;
    for (auto day = days.cbegin(); day != days.cend() || !underWay.isEmpty();) {
        if (day != days.cend() && underWay.size() < kSumsUnderWay) {
            underWay.append({day.key(), tempiMergeBucketsInBackground(team, day.key(), day.value(), check)});
            ++day;
            continue;
        }
        const auto [date, sum] = underWay.takeFirst();
        const Settled<TempiBucketList> outcome = co_await settle(sum);
        if (!outcome.ok()) {
            for (const auto& [_, left] : underWay) left.ignoreFailure();
            outcome.failure().rethrow();
        }
        sums.insert(date, outcome.value());
    }
    co_return sums;
}

} // namespace tempi
