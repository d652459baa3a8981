#include "viewmodel/buckets/tempi_bucket_selection_status.h"

#include "core/process_wide.h"
#include "data/buckets/tempi_known_bucket_snapshot.h"
#include "domain/zones/tempi_timezones.h"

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

bool isSound(const TempiBucketDay& day) {
    const TempiBucketList buckets = TempiFiveMinuteBucketCache::readDay(day, false);
    if (!buckets || TempiFiveMinuteBucketCache::hasFailed(day)) return false;
    auto& sound = processWide<SoundLists>();
    if (sound.holds(buckets, day)) return true;
    if (!describesAll(*buckets, day)) return false;
    sound.add(buckets, day);
    return true;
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
    days.userUids = distinct(days.userUids);
    if (days.isEmpty() || std::ranges::any_of(days.userUids, isBlank)) return false;
    if (isBlank(toleranceFingerprint) || !days.scope.split(u'|').contains(*toleranceFingerprint)) return false;
    if (!std::ranges::all_of(days.each(), isSound)) return false;

    const TempiBucketList cached = tempiCachedRangeBucketsForUsers(days);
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
