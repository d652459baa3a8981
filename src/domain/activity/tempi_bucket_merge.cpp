/*
 * Checks that members' five-minute buckets were calculated under matching rules, and sums those of
 * the same day and index into one team bucket. Merging gathers the buckets into slots in one pass,
 * sorts the slots by start, then turns them into buckets one by one, handing over the bucket
 * before so that an equal context and its lanes can be taken up again. Slots point into the lists,
 * which must therefore outlive them. A merged bucket takes its rules from the first bucket of its
 * slot without comparing the others, so lists that may mix rules need the validation first.
 */
#include "domain/activity/tempi_bucket_merge.h"

#include "core/errors.h"
#include "core/numbers.h"
#include "domain/policy/tempi_tolerance.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace tempi {
namespace {

using Bucket = TempiFiveMinuteBucket;
// Added up in 64 bits and clamped at the end. A figure's position here is also its position in
// `Slot::summed`.
constexpr int Bucket::* kSummedFigures[] = {
    &Bucket::trackedSeconds,    &Bucket::presentSeconds,      &Bucket::activeSeconds,
    &Bucket::productiveSeconds, &Bucket::neutralSeconds,      &Bucket::unproductiveSeconds,
    &Bucket::idleSeconds,       &Bucket::privateSeconds,      &Bucket::toleratedSeconds,
    &Bucket::capacitySeconds,   &Bucket::keyboardEventsTotal, &Bucket::mouseClicksTotal,
    &Bucket::mouseMovesTotal,   &Bucket::rawAbsentSeconds,    &Bucket::rawDisconnectedSeconds,
};

/// Each recorded figure that a bucket may lack, with the one that then stands for it.
constexpr std::pair<std::optional<int> TempiBucketDetails::*, int Bucket::*> kRawFigures[] = {
    {&TempiBucketDetails::rawTrackedSeconds, &Bucket::trackedSeconds},
    {&TempiBucketDetails::rawPresenceSeconds, &Bucket::presentSeconds},
    {&TempiBucketDetails::rawActiveSeconds, &Bucket::activeSeconds},
    {&TempiBucketDetails::rawProductiveSeconds, &Bucket::productiveSeconds},
    {&TempiBucketDetails::rawNeutralSeconds, &Bucket::neutralSeconds},
    {&TempiBucketDetails::rawUnproductiveSeconds, &Bucket::unproductiveSeconds},
    {&TempiBucketDetails::rawInactiveSeconds, &Bucket::idleSeconds},
    {&TempiBucketDetails::rawPrivateSeconds, &Bucket::privateSeconds},
};

bool isCanonical(const QString& version) {
    return !version.isEmpty() && version.compare(kTempiLegacyAlgorithmVersion, Qt::CaseInsensitive) != 0;
}

// Versions are compared without regard to case. Tolerances that differ as values still agree when
// their fingerprints do; both are taken with the version of `a`, so that the spelling of the
// version cannot set them apart.
bool followSameRules(const TempiBucketContext& a, const TempiBucketContext& b) {
    if (a.algorithmVersion.compare(b.algorithmVersion, Qt::CaseInsensitive) != 0) return false;
    return a.tolerance == b.tolerance || tempiProductivityToleranceFingerprint(a.algorithmVersion, a.tolerance) ==
                                             tempiProductivityToleranceFingerprint(a.algorithmVersion, b.tolerance);
}

// A total beyond the range of `int` becomes the nearest limit instead of wrapping: 3,000,000,000
// gives 2,147,483,647.
int clamped(qint64 total) {
    return int(clamp(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// What the buckets of one day and index add up to, in the order of the lists.
struct Slot {
    const Bucket* first = nullptr;
    qsizetype count = 0;
    std::array<qint64, std::size(kSummedFigures)> summed{};
    std::array<qint64, std::size(kRawFigures)> recorded{};
    const Bucket* busiest = nullptr;
    bool hasPresence = false;
    QList<TempiProductivityLane> lanes;
};

void add(Slot& slot, const Bucket& bucket) {
    if (!slot.first) slot.first = &bucket;
    ++slot.count;
    for (std::size_t i = 0; i < std::size(kSummedFigures); ++i) slot.summed[i] += bucket.*kSummedFigures[i];
    const TempiBucketDetails& details = *bucket.details;
    for (std::size_t i = 0; i < std::size(kRawFigures); ++i) {
        const auto [recorded, effective] = kRawFigures[i];
        // A bucket that lacks the recorded figure counts with its effective one: a recorded 240 in
        // one bucket, and none in another whose effective figure is 300, make 540.
        slot.recorded[i] += (details.*recorded).value_or(bucket.*effective);
    }
    // Strictly greater, so that of equally active buckets the first one met stays.
    if (!slot.busiest || bucket.activeSeconds > slot.busiest->activeSeconds) slot.busiest = &bucket;
    slot.hasPresence |= bucket.hasPresence;
    // A bucket that is already a team's brings the lanes it holds, so merging it with one of those
    // members shows up as a duplicate later.
    if (bucket.isTeam())
        slot.lanes.append(details.productivityLanes.toList());
    else
        slot.lanes.append({bucket.userUid(), bucket.effectiveIntervals});
}

QList<TempiProductivityLane> sortedLanes(QList<TempiProductivityLane> lanes) {
    // Members mostly come in order already.
    if (std::ranges::adjacent_find(lanes, std::greater_equal(), &TempiProductivityLane::userUid) == lanes.end())
        return lanes;
    // Reached when two neighbours do not rise strictly, which means disorder or a duplicate.
    // Sorting puts equal uids side by side, where the next check finds them.
    std::ranges::sort(lanes, {}, &TempiProductivityLane::userUid);
    if (std::ranges::adjacent_find(lanes, {}, &TempiProductivityLane::userUid) != lanes.end())
        throw StateError(u"Duplicate Tempi productivity lane was rejected."_s);
    return lanes;
}

/// The kind of time that the bucket holds most of.
QString dominantClassification(const Bucket& bucket) {
    // The first of equal maxima wins, so the order settles ties: 120 productive and 120 neutral
    // seconds give productive. Absent leads with 0 and so stands when no kind holds any time.
    const std::pair<int, QString> kinds[] = {
        {0, kTempiAbsentClassification},       {bucket.productiveSeconds, u"productive"_s},
        {bucket.neutralSeconds, u"neutral"_s}, {bucket.unproductiveSeconds, u"unproductive"_s},
        {bucket.idleSeconds, u"idle"_s},       {bucket.privateSeconds, u"private"_s},
    };
    return std::ranges::max_element(kinds, {}, &std::pair<int, QString>::first)->second;
}

/// A team's calendar keeps its lanes for as long as it is shown, and the buckets of a day mostly have the same members
/// as the one before.
TempiBucketDetails detailsOf(const Bucket& team, Slot& slot, const Bucket* previous) {
    const TempiProductivityLanes none;
    TempiBucketDetails details{.topAppName = slot.busiest->details->topAppName,
                               .topDomain = slot.busiest->details->topDomain,
                               .classification = dominantClassification(team),
                               .productivityLanes = {sortedLanes(std::move(slot.lanes)),
                                                     previous ? previous->details->productivityLanes : none}};
    for (std::size_t i = 0; i < std::size(kRawFigures); ++i) {
        const auto [recorded, effective] = kRawFigures[i];
        // Stored only where it differs from the effective figure, which `add` falls back on
        // anyway: a recorded 600 against an effective 540 is stored, 600 against 600 is not.
        if (const int total = clamped(slot.recorded[i]); total != team.*effective) details.*recorded = total;
    }
    return details;
}

Bucket teamBucketOf(Slot& slot, const Bucket* previous) {
    const Bucket& first = *slot.first;
    TempiBucketContext context = *first.context;
    context.userUid = kTempiTeamUserUid;

    Bucket team{
        .context = previous && *previous->context == context ? previous->context : context,
        .start = first.start,
        .end = first.end,
        .bucketIndex = first.bucketIndex,
        .hasPresence = slot.hasPresence,
    };
    // Comes before `detailsOf`, which reads these sums to choose the classification and the
    // recorded figures to store.
    for (std::size_t i = 0; i < std::size(kSummedFigures); ++i) team.*kSummedFigures[i] = clamped(slot.summed[i]);
    team.details = detailsOf(team, slot, previous);
    return team;
}

/// Summed as the lists lie in memory, one after the other: going slot by slot instead would jump between the lists
/// of a large team at every bucket, and wait on the memory each time.
QList<Slot> slotsByStart(const QList<TempiBucketList>& lists) {
    QList<Slot> slots;
    // Holds positions and not pointers, as the slots move when their list grows.
    QHash<std::pair<qint64, int>, qsizetype> positions;
    for (const TempiBucketList& list : lists) {
        for (const Bucket& bucket : *list) {
            const std::pair key(bucket.day().toJulianDay(), bucket.bucketIndex);
            auto position = positions.constFind(key);
            if (position == positions.cend()) {
                position = positions.insert(key, slots.size());
                slots.emplace_back().lanes.reserve(lists.size());
            }
            add(slots[*position], bucket);
        }
    }
    // Goes by the start of a slot's first bucket; slots with equal starts keep the order in which
    // they were met.
    stableSort(slots, [](const Slot& a, const Slot& b) { return a.first->start < b.first->start; });
    return slots;
}

} // namespace

void tempiValidateMemberBucketLists(const QList<TempiBucketList>& lists) {
    QHash<std::pair<qint64, int>, const TempiBucketContext*> firstOfMoment;
    // A day's buckets share their context, so the same two come up again and again.
    std::pair<const TempiBucketContext*, const TempiBucketContext*> accepted;
    for (const TempiBucketList& list : lists) {
        for (const Bucket& bucket : *list) {
            const TempiBucketContext* context = &*bucket.context;
            // The first context met for a moment is the one that later ones are measured against.
            const auto*& first = firstOfMoment[{bucket.start.time_since_epoch().count(), bucket.bucketIndex}];
            if (!first) first = context;
            // Comparing addresses spares the checks for a pair that has just passed them. The pair
            // starts out as nulls, which no bucket's context matches.
            if (accepted == std::pair(first, context)) continue;
            if (!isCanonical(context->algorithmVersion))
                throw StateError(u"Canonical Tempi bucket metadata is missing."_s);
            if (!followSameRules(*first, *context)) throw StateError(u"Mixed Tempi tolerance metadata was rejected."_s);
            accepted = {first, context};
        }
    }
}

QList<Bucket> tempiMergeMemberBucketLists(const QList<TempiBucketList>& lists) {
    QList<Slot> slots = slotsByStart(lists);
    QList<Bucket> merged;
    merged.reserve(slots.size());
    for (Slot& slot : slots) {
        const Bucket* previous = merged.isEmpty() ? nullptr : &merged.constLast();
        // A lone bucket passes through as it is, with its own user, and is not turned into a
        // team's.
        merged.append(slot.count == 1 ? *slot.first : teamBucketOf(slot, previous));
    }
    return merged;
}

void tempiValidateCanonicalHistoricalBucketRange(const QList<Bucket>& buckets) {
    tempiValidateMemberBucketLists({tempiShareBuckets(buckets)});
}

QList<Bucket> tempiMergeTeamFiveMinuteBuckets(const QList<Bucket>& buckets) {
    return tempiMergeMemberBucketLists({tempiShareBuckets(buckets)});
}

} // namespace tempi
