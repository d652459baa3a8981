#include "viewmodel/buckets/tempi_bucket_selection_status.h"

#include "core/process_wide.h"
#include "data/buckets/tempi_bucket_day_coverage_cache.h"
#include "data/buckets/tempi_buckets_by_day.h"
#include "domain/activity/tempi_cache_freshness.h"
#include "domain/zones/tempi_timezones.h"

#include <QStringTokenizer>

#include <tuple>
#include <vector>

namespace tempi {
namespace {

using Bucket = TempiFiveMinuteBucket;

bool describes(const TempiBucketContext& context, const TempiBucketDay& day) {
    return context.userUid == day.userUid && context.timezone == day.timezone && context.localDay == day.day &&
           tempiIsFraudNetProductivityAlgorithmVersion(context.algorithmVersion);
}

bool describesAll(const QList<Bucket>& buckets, const TempiBucketDay& day) {
    const TempiBucketContext* checked = nullptr;
    return std::ranges::all_of(buckets, [&](const Bucket& bucket) {
        return std::exchange(checked, &*bucket.context) == &*bucket.context || describes(*bucket.context, day);
    });
}

constexpr qsizetype kSoundListsBeforeSweep = 4096;

/// The members' lists found to describe their day. A cached list never changes, and the overview asks again at each of
/// its builds while a team's day is read, so that each list is gone through once rather than at every frame.
struct SoundLists {
    struct Checked {
        TempiBucketList::weak_type list;
        TempiBucketDay day;
    };

    bool holds(const TempiBucketList& list, const TempiBucketDay& day) const {
        const auto checked = byList.constFind(&*list);
        return checked != byList.cend() && checked->list.lock() == list && checked->day == day;
    }

    void add(const TempiBucketList& list, const TempiBucketDay& day) {
        byList.insert(&*list, {list, day});
        if (byList.size() <= sweepAbove) return;
        byList.removeIf([](QHash<const QList<Bucket>*, Checked>::iterator held) { return held->list.expired(); });
        sweepAbove = std::max(kSoundListsBeforeSweep, 2 * byList.size());
    }

    QHash<const QList<Bucket>*, Checked> byList;
    qsizetype sweepAbove = kSoundListsBeforeSweep;
};

/// The member's fresh list of the day, when it describes that day and its last load has not failed, else null. The
/// day's key is made once, and memory looked in once.
TempiBucketList soundList(const TempiBucketDay& day) {
    const TempiFiveMinuteBucketCache::Held held =
        TempiFiveMinuteBucketCache::heldUnder(TempiFiveMinuteBucketCache::dayKey(day));
    if (!held.buckets || held.failed || tempiBucketNeedsRefresh(day.day, held.savedAt, day.timezone)) return nullptr;
    auto& sound = processWide<SoundLists>();
    if (sound.holds(held.buckets, day)) return held.buckets;
    if (!describesAll(*held.buckets, day)) return nullptr;
    sound.add(held.buckets, day);
    return held.buckets;
}

/// Each day's sound lists, in the members' order, or nothing unless every member's every day has one. An empty list
/// counts only where the backend said that the day is complete.
std::optional<TempiMemberListsByDay> soundListsByDay(const TempiBucketDays& days) {
    TempiMemberListsByDay byDay;
    for (const TempiBucketDay& day : days.each()) {
        const TempiBucketList list = soundList(day);
        if (!list || (list->isEmpty() && !TempiBucketDayCoverageCache::emptyIsComplete(day))) return std::nullopt;
        byDay[day.day].append(list);
    }
    return byDay;
}

/// The team's buckets of those lists, as the cache would merge them, or null when they do not hold together; the days
/// are then evicted, as a read of the cache evicts them.
TempiBucketList mergedDays(const TempiBucketDays& days, const TempiMemberListsByDay& lists) {
    TempiBucketsByDay merged;
    try {
        for (const auto& [day, members] : lists.asKeyValueRange())
            merged.insert(day, tempiValidatedMergedBuckets(days, day, members));
    } catch (const StateError&) {
        tempiEvictCachedBucketRange(days.scope, days.range.days(), days.timezone, days.userUids);
        return nullptr;
    }
    return tempiJoinBucketDays(merged);
}

/// Whether one of the scope's fields, between its '|', is the text.
bool namesField(const QString& scope, const QString& text) {
    return std::ranges::any_of(qTokenize(scope, u'|'), [&](QStringView field) { return field == text; });
}

std::vector<const Bucket*> inOrder(const QList<Bucket>& buckets) {
    std::vector<const Bucket*> order;
    for (const Bucket& bucket : buckets) order.push_back(&bucket);
    std::ranges::sort(order, {}, [](const Bucket* b) { return std::tie(b->start, b->bucketIndex, b->userUid()); });
    return order;
}

} // namespace

bool tempiSelectedBucketRangeIsReady(const TempiBucketDays& selection, const OptionalText& toleranceFingerprint,
                                     const QList<Bucket>& shown) {
    TempiBucketDays days = selection.untilToday();
    // The overview's members come sorted and distinct, and a team's scope lists them all: neither is copied to be read.
    if (std::ranges::adjacent_find(days.userUids, std::greater_equal()) != days.userUids.end())
        days.userUids = distinct(days.userUids);
    if (days.isEmpty() || std::ranges::any_of(days.userUids, isBlank)) return false;
    if (isBlank(toleranceFingerprint) || !namesField(days.scope, *toleranceFingerprint)) return false;
    const auto lists = soundListsByDay(days);
    if (!lists) return false;

    const TempiBucketList cached = mergedDays(days, *lists);
    return cached && std::ranges::equal(inOrder(*cached), inOrder(shown),
                                        [](const Bucket* a, const Bucket* b) { return *a == *b; });
}

TempiBucketSelectionStatus tempiBucketSelectionStatus(const TempiBucketSelection& selection) {
    using enum TempiBucketSelectionStatus;
    if (!selection.hasMembers) return emptyScope;
    if (selection.activeStart > tempiTodayForTimezone(selection.timezone)) return future;
    if (selection.rangeReady) return ready;
    return selection.failed || selection.projectionReady ? unavailable : loading;
}

} // namespace tempi
