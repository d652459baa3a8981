#include "domain/activity/tempi_five_minute_bucket.h"

#include "domain/zones/tempi_timezones.h"

namespace tempi {
namespace {

constexpr std::chrono::seconds kBucketLength(kTempiBucketSeconds);

TempiBucketContext contextOf(const Json& row) {
    return {
        .userUid = row["user_uid"].text(),
        .localDay = row["local_day"].optDate(),
        .timezone = row["timezone"].text(),
        .tolerance = TempiToleranceMetadata::fromMap(row),
        .algorithmVersion = row["algorithm_version"].text(kTempiLegacyAlgorithmVersion),
    };
}

std::optional<Instant> instantOf(const Json& time, const TempiBucketContext& context) {
    const std::optional<DateTime> value = time.optDateTime();
    if (!value) return std::nullopt;
    return value->isUtc() ? value->instant() : tempiWallClockToUtc(value->fields(), context.timezone);
}

Instant startOf(const Json& row, const TempiBucketContext& context, int index) {
    if (const std::optional<Instant> start = instantOf(row["bucket_start"], context)) return *start;
    if (!context.localDay) return {};
    return tempiWallClockToUtc(WallClock(*context.localDay, index * kBucketLength), context.timezone);
}

QString classificationOf(const Json& object) {
    return object["classification"].text(kTempiAbsentClassification).toLower();
}

QList<TempiCanonicalProductivityInterval> intervalsOf(const Json& items, const TempiBucketContext& context) {
    QList<TempiCanonicalProductivityInterval> intervals;
    intervals.reserve(items.size());
    for (const Json& item : items.items()) {
        const std::optional<Instant> start = instantOf(item["start"], context);
        const std::optional<Instant> end = instantOf(item["end"], context);
        if (start && end && *start < *end)
            intervals.append({*start, *end, classificationOf(item), item["tolerated"].flag()});
    }
    return intervals;
}

} // namespace

TempiFiveMinuteBucket TempiFiveMinuteBucket::fromMap(const Json& row, const TempiFiveMinuteBucket* previous) {
    const TempiBucketContext context = contextOf(row);
    const int index = row["bucket_index"].integer();
    const Instant start = startOf(row, context, index);
    const int present = row.firstOf({"effective_presence_seconds", "present_seconds"}).integer();
    return {
        .context = previous && *previous->context == context ? previous->context : context,
        .bucketIndex = index,
        .start = start,
        .end = instantOf(row["bucket_end"], context).value_or(start + kBucketLength),
        .trackedSeconds = row.firstOf({"effective_tracked_seconds", "tracked_seconds"}).integer(),
        .presentSeconds = present,
        .activeSeconds = row.firstOf({"effective_active_seconds", "active_seconds"}).integer(),
        .productiveSeconds = row.firstOf({"effective_productive_seconds", "productive_seconds"}).integer(),
        .neutralSeconds = row.firstOf({"effective_neutral_seconds", "neutral_seconds"}).integer(),
        .unproductiveSeconds = row.firstOf({"effective_unproductive_seconds", "unproductive_seconds"}).integer(),
        .idleSeconds = row.firstOf({"effective_inactive_seconds", "idle_seconds"}).integer(),
        .privateSeconds = row.firstOf({"private_seconds", "raw_private_seconds"}).integer(),
        .toleratedSeconds = row["tolerated_seconds"].integer(),
        .keyboardEventsTotal = row["keyboard_events_total"].integer(),
        .mouseClicksTotal = row["mouse_clicks_total"].integer(),
        .mouseMovesTotal = row["mouse_moves_total"].integer(),
        .hasPresence = row["has_presence"].flag(present > 0),
        .rawTrackedSeconds = row["raw_tracked_seconds"].optInteger(),
        .rawPresenceSeconds = row["raw_presence_seconds"].optInteger(),
        .rawActiveSeconds = row["raw_active_seconds"].optInteger(),
        .rawProductiveSeconds = row["raw_productive_seconds"].optInteger(),
        .rawNeutralSeconds = row["raw_neutral_seconds"].optInteger(),
        .rawUnproductiveSeconds = row["raw_unproductive_seconds"].optInteger(),
        .rawInactiveSeconds = row["raw_inactive_seconds"].optInteger(),
        .rawPrivateSeconds = row["raw_private_seconds"].optInteger(),
        .rawDisconnectedSeconds = row["raw_disconnected_seconds"].integer(),
        .rawAbsentSeconds = row["raw_absent_seconds"].integer(),
        .topAppName = row["top_app_name"].optText(),
        .topDomain = row["top_domain"].optText(),
        .classification = classificationOf(row),
        .effectiveIntervals = intervalsOf(row["effective_intervals"], context),
    };
}

QList<TempiFiveMinuteBucket> TempiFiveMinuteBucket::fromRows(const JsonArray& rows) {
    QList<TempiFiveMinuteBucket> buckets;
    buckets.reserve(rows.size());
    for (const Json& row : rows) buckets.append(fromMap(row, buckets.isEmpty() ? nullptr : &buckets.constLast()));
    return buckets;
}

TempiBucketList tempiShareBuckets(QList<TempiFiveMinuteBucket> buckets) {
    return std::make_shared<const QList<TempiFiveMinuteBucket>>(std::move(buckets));
}

} // namespace tempi
