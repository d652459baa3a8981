/*
 * Divides a timeline day into stretches that the user can select, and turns a click or drag on one
 * into a time range. Buckets are the source when there are some, otherwise the rows themselves.
 * Either way the pieces are ordered by start and cut to the day, then gaps are filled and like
 * neighbours merged. That order matters, since gap filling walks forward through the pieces and
 * leaves empty ones for the merge to drop.
 */
#include "domain/timeline/tempi_timeline_intervals.h"

#include "core/numbers.h"
#include "domain/zones/tempi_timezones.h"

namespace tempi {
namespace {

using Interval = TempiSelectableTimelineInterval;
using Kind = TempiSelectableIntervalKind;
using Range = TempiTimelineAdjustmentTimeRange;

constexpr auto kSnap = 5min;

// Rows without a segment id are told apart by member, times and event type, so the same row met
// twice still yields one key.
QString segmentKey(const TempiActivityRow& row) {
    if (row.segmentId) return *row.segmentId;
    const auto stamp = [](const std::optional<DateTime>& time) {
        return time ? QString::number(epochMilliseconds(time->instant())) : u"null"_s;
    };
    return QStringList{row.userUid, stamp(row.startedAt), stamp(row.endedAt), row.eventType}.join(u'|');
}

QSet<QString> manualSegmentIds(const Interval& interval) {
    QSet<QString> keys;
    for (const TempiActivityRow& row : interval.rows)
        if (tempiIsManualRow(row)) keys.insert(segmentKey(row));
    return keys;
}

/// The bucket's kind, and the seconds counted as that kind.
std::pair<Kind, int> kindForBucket(const TempiFiveMinuteBucket& bucket) {
    if (!bucket.hasPresence || bucket.presentSeconds < 1) return {Kind::empty, 0};
    // A single private second makes the whole bucket private.
    if (bucket.privateSeconds > 0) return {Kind::private_, bucket.privateSeconds};
    // Tried in this order, not by size: 10 productive and 200 idle seconds give productive with
    // 10. A kind that matches the bucket's own classification is taken even with 0 seconds.
    const std::tuple<Kind, int, QStringView> candidates[] = {
        {Kind::productive, bucket.productiveSeconds, u"productive"},
        {Kind::unproductive, bucket.unproductiveSeconds, u"unproductive"},
        {Kind::neutral, bucket.neutralSeconds, u"neutral"},
        {Kind::idle, bucket.idleSeconds, u"idle"},
    };
    for (const auto& [kind, seconds, classification] : candidates)
        if (seconds > 0 || bucket.details->classification == classification) return {kind, seconds};
    return {Kind::neutral, 0};
}

Kind kindForRow(const TempiActivityRow& row) {
    // Privacy and idleness outrank the classification, so a private row does not show how it was
    // rated.
    if (row.isPrivate) return Kind::private_;
    if (row.isIdle) return Kind::idle;
    const QString classification = tempiTimelineInitialClassification(row);
    if (classification == u"productive") return Kind::productive;
    return classification == u"unproductive" ? Kind::unproductive : Kind::neutral;
}

QList<TempiActivityRow> rowsOverlapping(const TempiFiveMinuteBucket& bucket, const QList<TempiActivityRow>& rows) {
    QList<TempiActivityRow> found;
    for (const TempiActivityRow& row : rows)
        if (row.startedAt && row.endedAt && *row.endedAt > bucket.start && *row.startedAt < bucket.end)
            found.append(row);
    return found;
}

Interval clipped(const Range& range, const TempiTimelineDay& day, const QString& userUid) {
    return {.start = std::max(range.start, day.range.start),
            .end = std::min(range.end, day.range.end),
            .userUid = day.userUid.value_or(userUid)};
}

QList<Interval> fromBuckets(const TempiTimelineDay& day, const QList<TempiFiveMinuteBucket>& buckets,
                            const QList<TempiActivityRow>& rows) {
    QList<Interval> intervals;
    // Sorted by instant because withGapsFilled expects its pieces in time order.
    for (const TempiFiveMinuteBucket& bucket : sorted(buckets, &TempiFiveMinuteBucket::start)) {
        const Range range = tempiBucketWallRange(bucket, day.timezone);
        if (!range.overlaps(day.range)) continue;
        Interval& interval = intervals.emplaceBack(clipped(range, day, bucket.userUid()));
        std::tie(interval.kind, interval.countedSeconds) = kindForBucket(bucket);
        interval.rows = rowsOverlapping(bucket, rows);
        interval.bucketCount = 1;
    }
    return intervals;
}

QList<Interval> fromRows(const TempiTimelineDay& day, const QList<TempiActivityRow>& rows) {
    QList<Interval> intervals;
    for (const TempiActivityRow& row : tempiTimelineDayRows(day, rows)) {
        // tempiTimelineDayRows has kept only rows that have a range, so the dereference always
        // finds one.
        Interval& interval = intervals.emplaceBack(clipped(*tempiRowRange(row, day.timezone), day, row.userUid));
        interval.kind = kindForRow(row);
        interval.rows = {row};
        interval.countedSeconds = row.durationSeconds;
    }
    return intervals;
}

QList<Interval> withGapsFilled(const TempiTimelineDay& day, const QList<Interval>& intervals) {
    QList<Interval> filled;
    WallClock cursor = day.range.start;
    for (const Interval& interval : intervals) {
        // A gap is put before each interval even when it has no length or a negative one;
        // mergeContiguous removes those.
        filled << Interval{.start = cursor, .end = interval.start, .userUid = day.userUid} << interval;
        // Overlapping rows must not pull the cursor back: after 09:00 to 11:00 and 09:30 to 10:00
        // it stays at 11:00.
        cursor = std::max(cursor, interval.end);
    }
    return filled << Interval{.start = cursor, .end = day.range.end, .userUid = day.userUid};
}

/// A manual addition keeps its own edges, so that it can be told from its neighbours.
QList<Interval> mergeContiguous(const QList<Interval>& intervals) {
    QList<Interval> merged;
    QSet<QString> lastManual;
    for (const Interval& interval : intervals) {
        if (interval.durationSeconds() < 1) continue;
        const QSet<QString> manual = manualSegmentIds(interval);
        // Pieces join when they have the same kind and the same manual additions and lie within a
        // second of each other. One addition spread over several buckets thus becomes one stretch,
        // while two adjoining additions stay separate.
        const bool continues = !merged.isEmpty() && merged.last().kind == interval.kind && manual == lastManual &&
                               std::abs(inSeconds(interval.start - merged.last().end)) <= 1;
        if (continues)
            merged.last().mergeWith(interval);
        else
            merged.append(interval);
        lastManual = manual;
    }
    return merged;
}

WallClock snapToFiveMinutes(const Interval& interval, double ratio) {
    // Adding half a step before cutting down rounds to the nearest: 10:07:40 becomes 10:10 and
    // 10:07:20 becomes 10:05. The conversion comes first because 5 whole minutes halved would give
    // 2.
    const WallClock time = interval.timeAt(ratio) + Duration(kSnap) / 2;
    // An interval's own edge wins over the five-minute grid, so a snapped time never leaves the
    // interval.
    return clamp(time - time.timeOfDay() % kSnap, interval.start, interval.end);
}

// Several members give nothing rather than an arbitrary one.
OptionalText theOnly(const QStringList& userUids) {
    const QStringList distinctUids = cleanedList(userUids);
    return distinctUids.size() == 1 ? OptionalText(distinctUids.first()) : std::nullopt;
}

} // namespace

QString tempiIntervalKindLabel(Kind kind) {
    // There is no default case, so a new kind needs its label here; falling through to the end is
    // undefined behaviour.
    switch (kind) {
    case Kind::productive: return u"Temps productif"_s;
    case Kind::neutral: return u"Temps neutre"_s;
    case Kind::unproductive: return u"Temps improductif"_s;
    case Kind::disconnected: return u"Temps déconnecté"_s;
    case Kind::idle: return u"Temps idle"_s;
    case Kind::private_: return u"Temps privé"_s;
    case Kind::empty: return u"Temps vide / hors ligne"_s;
    }
    Q_UNREACHABLE();
}

int Interval::uniqueSegmentCount() const {
    QSet<QString> keys;
    // Merging buckets repeats a row for each bucket it spans, hence the count by key and not by
    // list size.
    for (const TempiActivityRow& row : rows) keys.insert(segmentKey(row));
    return int(keys.size());
}

WallClock Interval::timeAt(double ratio) const {
    // The ratio is held between 0 and 1, so a drag beyond the edge stops there; 0.5 of 09:00 to
    // 10:00 is 09:30.
    return start + std::chrono::seconds(roundToInt(double(durationSeconds()) * clamp(ratio, 0, 1)));
}

void Interval::mergeWith(const Interval& other) {
    // Takes the other's end as it is, so `other` must be the piece that follows this one.
    end = other.end;
    rows += other.rows;
    bucketCount += other.bucketCount;
    countedSeconds += other.countedSeconds;
    if (!userUid) userUid = other.userUid;
}

QList<Interval> tempiBuildSelectableIntervals(const TempiTimelineDay& day, const QList<TempiFiveMinuteBucket>& buckets,
                                              const QList<TempiActivityRow>& rows) {
    return mergeContiguous(
        withGapsFilled(day, buckets.isEmpty() ? fromRows(day, rows) : fromBuckets(day, buckets, rows)));
}

Range tempiBucketWallRange(const TempiFiveMinuteBucket& bucket, const QString& timezone) {
    const WallClock start = tempiTimelineWallClock(bucket.start, timezone);
    // The end comes from the real length and not from its own reading, so a bucket across a clock
    // change stays as long as it was.
    return {start, start + (bucket.end - bucket.start)};
}

QList<TempiActivityRow> tempiTimelineDayRows(const TempiTimelineDay& day, const QList<TempiActivityRow>& rows) {
    QList<TempiActivityRow> found;
    for (const TempiActivityRow& row : rows)
        if (const auto range = tempiRowRange(row, day.timezone); range && range->overlaps(day.range)) found.append(row);
    return sorted(found, &TempiActivityRow::startedAt);
}

OptionalText tempiResolveBucketUserUid(const OptionalText& userFilter, const QStringList& scopedUserUids,
                                       const QList<TempiActivityRow>& rows) {
    QStringList rowUids;
    for (const TempiActivityRow& row : rows) rowUids.append(row.userUid);
    // The explicit filter comes first, then a scope of one member, then rows that all belong to
    // one member.
    return firstCleaned({userFilter, theOnly(scopedUserUids), theOnly(rowUids)});
}

Range tempiTimelineSelectionRange(const Range& visible, const Interval& interval,
                                  const TempiTimelineSelection& selection) {
    if (!selection.dragRatios) return {std::max(interval.start, visible.start), std::min(interval.end, visible.end)};
    // A drag towards the left gives its ratios in reverse, so they are ordered first.
    const auto [from, to] = std::minmax(selection.dragRatios->first, selection.dragRatios->second);
    const WallClock start = snapToFiveMinutes(interval, from);
    const WallClock end = snapToFiveMinutes(interval, to);
    // A drag too short to span two steps is stretched to five minutes, or to the interval's end if
    // that comes sooner.
    return {start, end > start ? end : std::min(start + kSnap, interval.end)};
}

} // namespace tempi
