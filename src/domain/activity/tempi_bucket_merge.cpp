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
constexpr std::pair<std::optional<int> Bucket::*, int Bucket::*> kRawFigures[] = {
    {&Bucket::rawTrackedSeconds, &Bucket::trackedSeconds},
    {&Bucket::rawPresenceSeconds, &Bucket::presentSeconds},
    {&Bucket::rawActiveSeconds, &Bucket::activeSeconds},
    {&Bucket::rawProductiveSeconds, &Bucket::productiveSeconds},
    {&Bucket::rawNeutralSeconds, &Bucket::neutralSeconds},
    {&Bucket::rawUnproductiveSeconds, &Bucket::unproductiveSeconds},
    {&Bucket::rawInactiveSeconds, &Bucket::idleSeconds},
    {&Bucket::rawPrivateSeconds, &Bucket::privateSeconds},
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
            lanes.append(bucket->productivityLanes);
        else
            lanes.append({bucket->userUid(), bucket->effectiveIntervals});
    }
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

Bucket teamBucketOf(const Slot& slot, const Bucket* previous) {
    const Bucket& first = *slot.front();
    const Bucket& busiest = **std::ranges::max_element(slot, {}, &Bucket::activeSeconds);
    TempiBucketContext context = *first.context;
    context.userUid = kTempiTeamUserUid;

    Bucket team{
        .context = previous && *previous->context == context ? previous->context : context,
        .bucketIndex = first.bucketIndex,
        .start = first.start,
        .end = first.end,
        .hasPresence = std::ranges::any_of(slot, &Bucket::hasPresence),
        .topAppName = busiest.topAppName,
        .topDomain = busiest.topDomain,
        .productivityLanes = lanesOf(slot),
    };
    for (const auto figure : kSummedFigures) team.*figure = totalOf(slot, figure);
    for (const auto& [raw, effective] : kRawFigures)
        team.*raw = totalOf(slot, [&](const Bucket& bucket) { return (bucket.*raw).value_or(bucket.*effective); });
    team.classification = dominantClassification(team);
    return team;
}

std::vector<Slot> slotsByStart(const QList<Bucket>& buckets) {
    std::vector<Slot> slots;
    QHash<std::pair<qint64, int>, std::size_t> positions;
    for (const Bucket& bucket : buckets) {
        const std::pair key(bucket.day().toJulianDay(), bucket.bucketIndex);
        auto position = positions.constFind(key);
        if (position == positions.cend()) {
            position = positions.insert(key, slots.size());
            slots.emplace_back();
        }
        slots[*position].push_back(&bucket);
    }
    // Equal starts keep their order, which is that of the buckets' addresses.
    std::ranges::sort(slots, {}, [](const Slot& slot) { return std::pair(slot.front()->start, slot.front()); });
    return slots;
}

} // namespace

void tempiValidateCanonicalHistoricalBucketRange(const QList<Bucket>& buckets) {
    QHash<std::pair<qint64, int>, const TempiBucketContext*> firstOfMoment;
    for (const Bucket& bucket : buckets) {
        if (!isCanonical(bucket.algorithmVersion())) throw StateError(u"Canonical Tempi bucket metadata is missing."_s);
        const TempiBucketContext*& first = firstOfMoment[{bucket.start.time_since_epoch().count(), bucket.bucketIndex}];
        if (!first)
            first = &*bucket.context;
        else if (!followSameRules(*first, *bucket.context))
            throw StateError(u"Mixed Tempi tolerance metadata was rejected."_s);
    }
}

QList<Bucket> tempiMergeTeamFiveMinuteBuckets(const QList<Bucket>& buckets) {
    if (buckets.size() < 2) return buckets;
    const std::vector<Slot> slots = slotsByStart(buckets);
    QList<Bucket> merged;
    merged.reserve(qsizetype(slots.size()));
    for (const Slot& slot : slots) {
        const Bucket* previous = merged.isEmpty() ? nullptr : &merged.constLast();
        merged.append(slot.size() == 1 ? *slot.front() : teamBucketOf(slot, previous));
    }
    return merged;
}

} // namespace tempi
