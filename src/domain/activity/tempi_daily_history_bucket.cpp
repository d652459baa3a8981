/*
 * Folds daily summaries, activity rows and five-minute buckets into one record per day, newest
 * first. A record sums the three sources apart, since they can describe the same time, and
 * `effective` picks between the buckets and the summaries with rows. Summaries must be added
 * before rows, as they settle whose rows are left out. `tempiBuildDailyHistoryBuckets` builds the
 * days afresh, while `TempiDailyHistoryBuilder` keeps the last sources and days and rebuilds a day
 * when its sources or the zone changed; both group and add in the same order and have to stay
 * alike.
 */
#include "domain/activity/tempi_daily_history_bucket.h"

#include <map>

namespace tempi {
namespace {

std::optional<WallClock> wallClockOf(const std::optional<DateTime>& time, const QString& timezone) {
    return time ? std::optional(tempiWallClockForTimezone(*time, timezone)) : std::nullopt;
}

/// The figures that summaries, buckets and certified totals name alike.
template <class Source>
TempiDayTotals figuresOf(const Source& source, qint64 disconnectedSeconds) {
    return {
        .trackedSeconds = source.trackedSeconds,
        .activeSeconds = source.activeSeconds,
        .productiveSeconds = source.productiveSeconds,
        .neutralSeconds = source.neutralSeconds,
        .unproductiveSeconds = source.unproductiveSeconds,
        .idleSeconds = source.idleSeconds,
        .privateSeconds = source.privateSeconds,
        .disconnectedSeconds = disconnectedSeconds,
        .mouseClicks = source.mouseClicksTotal,
        .keyboardEvents = source.keyboardEventsTotal,
        .mouseMoves = source.mouseMovesTotal,
    };
}

// Totals with nothing but times, so that `+=` can widen a day without adding to its sums.
TempiDayTotals timesOf(const std::optional<DateTime>& arrival, const std::optional<DateTime>& departure,
                       const QString& timezone) {
    return {.arrival = wallClockOf(arrival, timezone), .departure = wallClockOf(departure, timezone)};
}

TempiDayTotals figuresOf(const TempiActivityRow& row, qint64 seconds) {
    // Private outranks idle, and idle outranks productivity: 120 seconds that are both private and
    // idle count as tracked and private, and as nothing else. Active time of an unknown or empty
    // productivity is neutral, so the three kinds add up to the active seconds.
    const bool active = !row.isPrivate && !row.isIdle;
    const QString productivity = normalized(row.productivity);
    const bool productive = active && productivity == u"productive";
    const bool unproductive = active && productivity == u"unproductive";
    return {
        .trackedSeconds = seconds,
        .activeSeconds = active ? seconds : 0,
        .productiveSeconds = productive ? seconds : 0,
        .neutralSeconds = active && !productive && !unproductive ? seconds : 0,
        .unproductiveSeconds = unproductive ? seconds : 0,
        .idleSeconds = row.isIdle && !row.isPrivate ? seconds : 0,
        .privateSeconds = row.isPrivate ? seconds : 0,
        .mouseClicks = row.mouseClicksCount,
        .keyboardEvents = row.keyboardEventsCount,
        .mouseMoves = row.mouseMovesCount,
    };
}

} // namespace

TempiDayTotals& TempiDayTotals::operator+=(const TempiDayTotals& other) {
    trackedSeconds += other.trackedSeconds;
    activeSeconds += other.activeSeconds;
    productiveSeconds += other.productiveSeconds;
    neutralSeconds += other.neutralSeconds;
    unproductiveSeconds += other.unproductiveSeconds;
    idleSeconds += other.idleSeconds;
    privateSeconds += other.privateSeconds;
    disconnectedSeconds += other.disconnectedSeconds;
    mouseClicks += other.mouseClicks;
    keyboardEvents += other.keyboardEvents;
    mouseMoves += other.mouseMoves;
    // Adding widens the day, from the earliest arrival to the latest departure. Callers pass
    // totals with one or both times empty, and count on an empty side leaving the other as it is.
    arrival = tempiEarliest(arrival, other.arrival);
    departure = tempiLatest(departure, other.departure);
    return *this;
}

void TempiDailyHistoryBucket::addSummary(const TempiDailySummary& summary, const QString& timezone) {
    addShiftObservation(summary, timezone);
    if (summary.calculationPending()) pendingMembers_.insert(summary.userUid);
    // A pending summary covers its member too, so that the member's rows are not added next to it.
    if (summary.calculationPending() || tempiDailySummaryHasCanonicalValues(summary))
        coveredMembers_.insert(summary.userUid);

    summaries_ += figuresOf(summary, summary.offlineSeconds);
    summaries_ += timesOf(summary.arrivalTime, summary.leftTime, timezone);
    timeAtWorkSeconds_ += summary.timeAtWorkSeconds;
    overtime_.totalSeconds += summary.overtimeTotalSeconds;
    overtime_.productiveSeconds += summary.overtimeProductiveSeconds;
    overtime_.neutralSeconds += summary.overtimeNeutralSeconds;
    overtime_.idleSeconds += summary.overtimeIdleSeconds;
}

void TempiDailyHistoryBucket::addShiftObservation(const TempiDailySummary& summary, const QString& timezone) {
    // Without a scheduled start there is no shift to observe. The shift takes in just the earliest
    // and latest times, so observing the same summary twice changes nothing.
    if (!summary.scheduledStart) return;
    if (!shift_) shift_.emplace();
    *shift_ += timesOf(summary.arrivalTime, summary.leftTime, timezone);
}

void TempiDailyHistoryBucket::addActivityRow(const TempiActivityRow& row, const QString& timezone) {
    const qint64 seconds = tempiActivityRowDuration(row);
    // A covered member is one whose summary already speaks for the day. The check sees the
    // summaries added so far, so a row added ahead of them would count beside its member's
    // summary.
    if (seconds <= 0 || coveredMembers_.contains(row.userUid)) return;
    rows_ += figuresOf(row, seconds);
    rows_ += timesOf(row.startedAt, row.endedAt, timezone);
}

void TempiDailyHistoryBucket::addFiveMinuteBucket(const TempiFiveMinuteBucket& bucket, const QString& timezone) {
    hasBuckets_ = true;
    // A negative index turns into a huge unsigned one, so the single comparison refuses it as
    // well. Such a bucket marks no index, though its figures are still added below.
    if (const auto index = std::size_t(bucket.bucketIndex); index < bucketIndexes_.size()) {
        bucketIndexes_.set(index);
        if (tempiIsFraudNetProductivityAlgorithmVersion(bucket.algorithmVersion()))
            fraudNetIndexes_[bucket.userUid()].set(index);
    }
    buckets_ += figuresOf(bucket, bucket.rawDisconnectedSeconds);
    // A bucket without activity or input adds its sums but does not widen the day, so idle time
    // alone makes no arrival or departure.
    if (bucket.productiveSeconds <= 0 && bucket.activeSeconds <= 0 && !bucket.hasInput()) return;

    // Asking the zone is what costs here, so it is only asked about a bucket that widens the day.
    if (!firstBucketActivity_ || bucket.start < *firstBucketActivity_) {
        firstBucketActivity_ = bucket.start;
        buckets_ += timesOf(bucket.start, std::nullopt, timezone);
    }
    if (!lastBucketActivity_ || bucket.end > *lastBucketActivity_) {
        lastBucketActivity_ = bucket.end;
        buckets_ += timesOf(std::nullopt, bucket.end, timezone);
    }
}

// Assigns instead of adding: what the buckets had summed before is replaced, and a bucket added
// afterwards would count on top of the certified totals.
void TempiDailyHistoryBucket::useCertifiedActivity(const TempiCompactTotals& totals, const QString& timezone) {
    certified_ = true;
    buckets_ = figuresOf(totals, totals.disconnectedSeconds);
    buckets_ += timesOf(totals.arrivalAt, totals.departureAt, timezone);
}

bool TempiDailyHistoryBucket::calculationPending() const {
    // A pending member stays so until its buckets under that algorithm have set every index. One
    // missing index, or no such bucket, keeps the whole day pending, unless its totals are
    // certified.
    return !certified_ && std::ranges::any_of(pendingMembers_, [&](const QString& member) {
        return !fraudNetIndexes_.value(member).all();
    });
}

bool TempiDailyHistoryBucket::useBucketDetails() const {
    // Buckets that leave gaps in the day still serve when nothing else speaks for it: no covered
    // member, and no tracked time from rows.
    const bool onlySource = hasBuckets_ && coveredMembers_.isEmpty() && rows_.trackedSeconds == 0;
    return certified_ || hasCompleteBucketCoverage() || onlySource;
}

TempiDayTotals TempiDailyHistoryBucket::effective() const {
    // Takes one side or the other, as their sum would count the same time twice. With incomplete
    // buckets of 3000 tracked seconds, a covered member's summary of 3600 and rows of 600 from an
    // uncovered one give 4200. The rows are added to a copy, so the stored sums stay as they are.
    TempiDayTotals totals = useBucketDetails() ? buckets_ : TempiDayTotals(summaries_) += rows_;
    // The tracked seconds stay while the calculation is pending, so `productivityPercent` then
    // works from 0 productive seconds.
    if (calculationPending()) totals.productiveSeconds = 0;
    // A scheduled shift decides both times, even one that it has no value for: what the other
    // sources found is then dropped.
    if (shift_) {
        totals.arrival = shift_->arrival;
        totals.departure = shift_->departure;
    }
    return totals;
}

double TempiDailyHistoryBucket::productivityPercent() const {
    const TempiDayTotals totals = effective();
    return tempiTrackedProductivityPercent(totals.productiveSeconds, totals.trackedSeconds);
}

QList<TempiDailyHistoryBucket> tempiBuildDailyHistoryBuckets(const TempiDailyHistorySources& sources) {
    const QString& zone = sources.timezone;
    std::map<QDate, TempiDailyHistoryBucket, std::greater<>> days;
    const auto on = [&](QDate day) -> auto& { return days.try_emplace(day, day).first->second; };
    const auto dateOf = [&](const DateTime& time) { return tempiWallClockForTimezone(time, zone).date(); };

    // Summaries come first, as they decide which rows count.
    for (const TempiDailySummary& summary : sources.summaries) on(summary.day).addSummary(summary, zone);
    // A row counts wholly on the day it starts in the zone: one from 23:50 to 00:10 belongs to the
    // first day. A row without a start is left out.
    for (const TempiActivityRow& row : sources.activityRows)
        if (row.startedAt) on(dateOf(*row.startedAt)).addActivityRow(row, zone);
    for (const TempiFiveMinuteBucket& bucket : sources.fiveMinuteBuckets)
        on(bucket.localDay() ? *bucket.localDay() : dateOf(bucket.start)).addFiveMinuteBucket(bucket, zone);
    for (const TempiDailySummary& summary : sources.shiftObservations)
        on(summary.day).addShiftObservation(summary, zone);

    QList<TempiDailyHistoryBucket> history;
    history.reserve(qsizetype(days.size()));
    for (auto& [day, bucket] : days) history.append(std::move(bucket));
    return history;
}

namespace {

/// The same values, which a list shared with the last sources holds at the very same places.
template <class T>
bool sameValues(const QList<const T*>& a, const QList<const T*>& b) {
    return std::ranges::equal(a, b, [](const T* x, const T* y) { return x == y || *x == *y; });
}

} // namespace

bool TempiDailyHistoryBuilder::DaySources::operator==(const DaySources& other) const {
    return sameValues(summaries, other.summaries) && sameValues(activityRows, other.activityRows) &&
           sameValues(fiveMinuteBuckets, other.fiveMinuteBuckets) &&
           sameValues(shiftObservations, other.shiftObservations);
}

/// The same grouping and order as `tempiBuildDailyHistoryBuckets`, so that each day is built alike.
std::map<QDate, TempiDailyHistoryBuilder::DaySources, std::greater<>>
TempiDailyHistoryBuilder::byDay(const TempiDailyHistorySources& sources) {
    // The days point into `sources`, so they hold for as long as its lists live unchanged.
    std::map<QDate, DaySources, std::greater<>> days;
    const auto dateOf = [&](const DateTime& time) { return tempiWallClockForTimezone(time, sources.timezone).date(); };
    for (const TempiDailySummary& summary : sources.summaries) days[summary.day].summaries.append(&summary);
    for (const TempiActivityRow& row : sources.activityRows)
        if (row.startedAt) days[dateOf(*row.startedAt)].activityRows.append(&row);
    for (const TempiFiveMinuteBucket& bucket : sources.fiveMinuteBuckets)
        days[bucket.localDay() ? *bucket.localDay() : dateOf(bucket.start)].fiveMinuteBuckets.append(&bucket);
    for (const TempiDailySummary& summary : sources.shiftObservations)
        days[summary.day].shiftObservations.append(&summary);
    return days;
}

TempiDailyHistoryBucket TempiDailyHistoryBuilder::built(QDate day, const DaySources& sources, const QString& timezone) {
    TempiDailyHistoryBucket bucket(day);
    for (const TempiDailySummary* summary : sources.summaries) bucket.addSummary(*summary, timezone);
    for (const TempiActivityRow* row : sources.activityRows) bucket.addActivityRow(*row, timezone);
    for (const TempiFiveMinuteBucket* each : sources.fiveMinuteBuckets) bucket.addFiveMinuteBucket(*each, timezone);
    for (const TempiDailySummary* summary : sources.shiftObservations) bucket.addShiftObservation(*summary, timezone);
    return bucket;
}

QList<TempiDailyHistoryBucket> TempiDailyHistoryBuilder::build(const TempiDailyHistorySources& sources) {
    // Held first, so that what the days point into stays as it is; the last sources go once compared with.
    const TempiDailyHistorySources last = std::exchange(sources_, sources);
    const bool sameZone = last.timezone == sources_.timezone;
    Days days;
    QList<TempiDailyHistoryBucket> history;
    // Groups `sources_` and not the argument, as the pointers are kept in `days_` until the next
    // call, when the argument may be gone.
    for (auto& [date, daySources] : byDay(sources_)) {
        const auto kept = days_.find(date);
        // Dates and wall-clock times depend on the zone, so a change of zone rebuilds every day.
        if (!sameZone || kept == days_.end() || kept->second.sources != daySources) {
            TempiDailyHistoryBucket bucket = built(date, daySources, sources_.timezone);
            days.emplace(date, Day{std::move(daySources), std::move(bucket)});
        } else {
            // The finished bucket is kept, but with the new pointers: the old ones lead into
            // `last`, which goes when this returns.
            days.emplace(date, Day{std::move(daySources), std::move(kept->second.bucket)});
        }
        history.append(days.at(date).bucket);
    }
    // Days that the new sources no longer mention fall away here.
    days_ = std::move(days);
    return history;
}

bool tempiHistoryBucketHasObservedFacts(const TempiDailyHistoryBucket* bucket) {
    if (!bucket) return false;
    const TempiDayTotals day = bucket->effective();
    // Times alone are no facts here: a day with just an arrival gives false.
    return std::max({day.trackedSeconds, day.activeSeconds, day.productiveSeconds, day.idleSeconds, day.privateSeconds,
                     day.mouseClicks, day.keyboardEvents, day.mouseMoves}) > 0;
}

} // namespace tempi
