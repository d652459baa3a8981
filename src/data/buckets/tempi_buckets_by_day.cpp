#include "data/buckets/tempi_buckets_by_day.h"

#include "core/numbers.h"
#include "core/process_wide.h"
#include "core/text.h"
#include "domain/activity/tempi_bucket_merge.h"

#include <QHash>

namespace tempi {
namespace {

/// All weak: remembering a merge keeps no bucket in memory.
struct Merge {
    QList<TempiBucketList::weak_type> members;
    TempiBucketList::weak_type result;
    bool validated = false;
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

TempiBucketList merged(const TempiBucketDays& team, QDate day, const QList<TempiBucketList>& members, bool validate) {
    const QString key = TempiFiveMinuteBucketCache::dayKey({day, team.scope, team.timezone, kTempiTeamUserUid});
    Merge& latest = processWide<LatestMerges>().byDay[key];
    const bool sameMembers = std::ranges::equal(latest.members, members, {}, &TempiBucketList::weak_type::lock);
    TempiBucketList result = sameMembers ? latest.result.lock() : nullptr;
    if (result && (latest.validated || !validate)) return result;

    if (validate) tempiValidateMemberBucketLists(members);
    if (!result) {
        const bool alone = members.size() == 1 && isMergedAlready(*members.front());
        result = alone ? members.front() : tempiShareBuckets(tempiMergeMemberBucketLists(byMember(members)));
    }
    latest = {{members.begin(), members.end()}, result, validate};
    return result;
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

} // namespace tempi
