#include "domain/activity/tempi_bucket_merge.h"

#include "core/errors.h"
#include "core/numbers.h"
#include "domain/policy/tempi_tolerance.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace tempi {
namespace {

using Bucket = TempiFiveMinuteBucket;
/// The buckets of one day and index.
using Slot = std::vector<const Bucket*>;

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

bool followSameRules(const TempiBucketContext& a, const TempiBucketContext& b) {
    if (a.algorithmVersion.compare(b.algorithmVersion, Qt::CaseInsensitive) != 0) return false;
    return a.tolerance == b.tolerance || tempiProductivityToleranceFingerprint(a.algorithmVersion, a.tolerance) ==
                                             tempiProductivityToleranceFingerprint(a.algorithmVersion, b.tolerance);
}

template <class Figure>
int totalOf(const Slot& slot, Figure figure) {
    const qint64 total = sumOf(slot, [&](const Bucket* bucket) { return qint64(std::invoke(figure, *bucket)); });
    return int(clamp(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QList<TempiProductivityLane> lanesOf(const Slot& slot) {
    QList<TempiProductivityLane> lanes;
    lanes.reserve(qsizetype(slot.size()));
    for (const Bucket* bucket : slot) {
        if (bucket->isTeam())
            lanes.append(bucket->details->productivityLanes);
        else
            lanes.append({bucket->userUid(), bucket->effectiveIntervals});
    }
    // Members mostly come in order already.
    if (std::ranges::adjacent_find(lanes, std::greater_equal(), &TempiProductivityLane::userUid) == lanes.end())
        return lanes;
    std::ranges::sort(lanes, {}, &TempiProductivityLane::userUid);
    if (std::ranges::adjacent_find(lanes, {}, &TempiProductivityLane::userUid) != lanes.end())
        throw StateError(u"Duplicate Tempi productivity lane was rejected."_s);
    return lanes;
}

/// The kind of time that the bucket holds most of.
QString dominantClassification(const Bucket& bucket) {
    const std::pair<int, QString> kinds[] = {
        {0, kTempiAbsentClassification},       {bucket.productiveSeconds, u"productive"_s},
        {bucket.neutralSeconds, u"neutral"_s}, {bucket.unproductiveSeconds, u"unproductive"_s},
        {bucket.idleSeconds, u"idle"_s},       {bucket.privateSeconds, u"private"_s},
    };
    return std::ranges::max_element(kinds, {}, &std::pair<int, QString>::first)->second;
}

TempiBucketDetails detailsOf(const Bucket& team, const Slot& slot) {
    const Bucket& busiest = **std::ranges::max_element(slot, {}, &Bucket::activeSeconds);
    TempiBucketDetails details{.topAppName = busiest.details->topAppName,
                               .topDomain = busiest.details->topDomain,
                               .classification = dominantClassification(team),
                               .productivityLanes = lanesOf(slot)};
    for (const auto& [raw, effective] : kRawFigures) {
        const int total =
            totalOf(slot, [&](const Bucket& bucket) { return (*bucket.details.*raw).value_or(bucket.*effective); });
        if (total != team.*effective) details.*raw = total;
    }
    return details;
}

Bucket teamBucketOf(const Slot& slot, const Bucket* previous) {
    const Bucket& first = *slot.front();
    TempiBucketContext context = *first.context;
    context.userUid = kTempiTeamUserUid;

    Bucket team{
        .context = previous && *previous->context == context ? previous->context : context,
        .bucketIndex = first.bucketIndex,
        .start = first.start,
        .end = first.end,
        .hasPresence = std::ranges::any_of(slot, &Bucket::hasPresence),
    };
    for (const auto figure : kSummedFigures) team.*figure = totalOf(slot, figure);
    team.details = detailsOf(team, slot);
    return team;
}

QList<Slot> slotsByStart(const QList<TempiBucketList>& lists) {
    QList<Slot> slots;
    QHash<std::pair<qint64, int>, qsizetype> positions;
    for (const TempiBucketList& list : lists) {
        for (const Bucket& bucket : *list) {
            const std::pair key(bucket.day().toJulianDay(), bucket.bucketIndex);
            auto position = positions.constFind(key);
            if (position == positions.cend()) {
                position = positions.insert(key, slots.size());
                slots.emplace_back();
            }
            slots[*position].push_back(&bucket);
        }
    }
    stableSort(slots, [](const Slot& a, const Slot& b) { return a.front()->start < b.front()->start; });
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
            const auto*& first = firstOfMoment[{bucket.start.time_since_epoch().count(), bucket.bucketIndex}];
            if (!first) first = context;
            if (accepted == std::pair(first, context)) continue;
            if (!isCanonical(context->algorithmVersion))
                throw StateError(u"Canonical Tempi bucket metadata is missing."_s);
            if (!followSameRules(*first, *context)) throw StateError(u"Mixed Tempi tolerance metadata was rejected."_s);
            accepted = {first, context};
        }
    }
}

QList<Bucket> tempiMergeMemberBucketLists(const QList<TempiBucketList>& lists) {
    const QList<Slot> slots = slotsByStart(lists);
    QList<Bucket> merged;
    merged.reserve(slots.size());
    for (const Slot& slot : slots) {
        const Bucket* previous = merged.isEmpty() ? nullptr : &merged.constLast();
        merged.append(slot.size() == 1 ? *slot.front() : teamBucketOf(slot, previous));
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
