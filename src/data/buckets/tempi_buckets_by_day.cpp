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

/// All weak: remembering a merge keeps no bucket in memory.
struct Merge {
    QList<TempiBucketList::weak_type> members;
    TempiBucketList::weak_type result;
    bool validated = false;
    /// A sum being made in the thread pool, which a caller with the same lists joins.
    QList<TempiBucketList::weak_type> pendingMembers;
    std::optional<Future<TempiBucketList>> pending;
    bool pendingValidated = false;
};

struct LatestMerges {
    QHash<QString, Merge> byDay;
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

Merge& latestOn(const TempiBucketDays& team, QDate day) {
    const QString key = TempiFiveMinuteBucketCache::dayKey({day, team.scope, team.timezone, kTempiTeamUserUid});
    return processWide<LatestMerges>().byDay[key];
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
    return latest.pending && !latest.pending->isDone() && (latest.pendingValidated || !validate) &&
           sameLists(latest.pendingMembers, members);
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

TempiBucketList merged(const TempiBucketDays& team, QDate day, const QList<TempiBucketList>& members, bool validate) {
    Merge& latest = latestOn(team, day);
    if (TempiBucketList result = remembered(latest, members, validate)) return result;
    TempiBucketList result = summed(members, validate, unvalidatedSum(latest, members));
    remember(latest, members, result, validate);
    return result;
}

/// Validated whatever the caller asks, as the pool has the time for it and a reader that must have the lists validated
/// would otherwise do it on the UI thread.
Future<TempiBucketList> summedInBackground(TempiBucketDays team, QDate day, QList<TempiBucketList> members,
                                           bool validate, TempiBucketList unvalidated) {
    const auto [result, validated] = co_await inBackground([members, validate, unvalidated] {
        try {
            return std::pair(summed(members, true, unvalidated), true);
        } catch (const StateError&) {
            if (validate) throw;
            return std::pair(summed(members, false, unvalidated), false);
        }
    });
    // Other lists of the day may have been summed meanwhile: the latest sum to end is the one remembered.
    remember(latestOn(team, day), members, result, validated);
    co_return result;
}

Future<TempiBucketList> mergedInBackground(const TempiBucketDays& team, QDate day,
                                           const QList<TempiBucketList>& members, bool validate) {
    Merge& latest = latestOn(team, day);
    if (TempiBucketList result = remembered(latest, members, validate)) return Future<TempiBucketList>::ready(result);
    if (isBeingSummed(latest, members, validate)) return *latest.pending;
    const Future<TempiBucketList> sum =
        summedInBackground(team, day, members, validate, unvalidatedSum(latest, members));
    latest.pendingMembers = {members.begin(), members.end()};
    latest.pending = sum;
    latest.pendingValidated = validate;
    return sum;
}

} // namespace

bool tempiHasBuckets(const TempiBucketsByDay& days) {
    return std::ranges::any_of(days, [](const TempiBucketList& buckets) { return !buckets->isEmpty(); });
}

TempiBucketList tempiJoinBucketDays(const TempiBucketsByDay& days) {
    return concatenated(days.values());
}

TempiBucketList tempiMergedBuckets(const TempiBucketDays& team, QDate day, const QList<TempiBucketList>& members) {
    return merged(team, day, members, false);
}

TempiBucketList tempiValidatedMergedBuckets(const TempiBucketDays& team, QDate day,
                                            const QList<TempiBucketList>& members) {
    return merged(team, day, members, true);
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
