#include "domain/activity/tempi_five_minute_bucket.h"

#include "core/process_wide.h"
#include "domain/activity/tempi_bucket_row.h"
#include "domain/zones/tempi_timezones.h"

#include <QHash>

namespace tempi {
namespace {

using Intervals = QList<TempiCanonicalProductivityInterval>;

constexpr std::chrono::seconds kBucketLength(kTempiBucketSeconds);

TempiBucketContext contextOf(const TempiBucketRow& row) {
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

Instant startOf(const TempiBucketRow& row, const TempiBucketContext& context, int index) {
    if (const std::optional<Instant> start = instantOf(row["bucket_start"], context)) return *start;
    if (!context.localDay) return {};
    return tempiWallClockToUtc(WallClock(*context.localDay, index * kBucketLength), context.timezone);
}

/// Of a row or of one of its intervals.
template <class Object>
QString classificationOf(const Object& object) {
    return object["classification"].text(kTempiAbsentClassification).toLower();
}

/// Most buckets are of one kind from end to end, and so have the same intervals as those of many other members.
class WholeBucketIntervals {
public:
    Intervals shared(const TempiCanonicalProductivityInterval& whole) {
        if (known_.size() >= kMostKnown) known_.clear();
        Intervals& known = known_[{whole.start.time_since_epoch().count(), whole.classification}];
        if (known.isEmpty() || known.constFirst() != whole) known = {whole};
        return known;
    }

private:
    static constexpr qsizetype kMostKnown = 100'000;

    QHash<std::pair<qint64, QString>, Intervals> known_;
};

Intervals intervalsOf(const Json& items, const TempiBucketContext& context) {
    Intervals intervals;
    for (const Json& item : items.items()) {
        const std::optional<Instant> start = instantOf(item["start"], context);
        const std::optional<Instant> end = instantOf(item["end"], context);
        if (!start || !end || *start >= *end) continue;
        const TempiCanonicalProductivityInterval interval{*start, *end, classificationOf(item),
                                                          item["tolerated"].flag()};
        if (items.size() == 1 && *end - *start == kBucketLength)
            return processWide<WholeBucketIntervals>().shared(interval);
        intervals.reserve(items.size());
        intervals.append(interval);
    }
    return intervals;
}

TempiBucketDetails detailsOf(const TempiBucketRow& row, const TempiFiveMinuteBucket& bucket) {
    const auto raw = [&](TempiBucketRow::Name name, int effective) {
        const int seconds = row[name].integer(effective);
        return seconds == effective ? std::nullopt : std::optional(seconds);
    };
    return {
        .rawTrackedSeconds = raw("raw_tracked_seconds", bucket.trackedSeconds),
        .rawPresenceSeconds = raw("raw_presence_seconds", bucket.presentSeconds),
        .rawActiveSeconds = raw("raw_active_seconds", bucket.activeSeconds),
        .rawProductiveSeconds = raw("raw_productive_seconds", bucket.productiveSeconds),
        .rawNeutralSeconds = raw("raw_neutral_seconds", bucket.neutralSeconds),
        .rawUnproductiveSeconds = raw("raw_unproductive_seconds", bucket.unproductiveSeconds),
        .rawInactiveSeconds = raw("raw_inactive_seconds", bucket.idleSeconds),
        .rawPrivateSeconds = raw("raw_private_seconds", bucket.privateSeconds),
        .topAppName = row["top_app_name"].optText(),
        .topDomain = row["top_domain"].optText(),
        .classification = classificationOf(row),
    };
}

/// Hands out one copy of each value that it has seen lately.
template <class T>
class RecentValues {
public:
    SharedValue<T> shared(T value) {
        const auto known = std::ranges::find_if(values_, [&](const SharedValue<T>& seen) { return *seen == value; });
        if (known != values_.end()) {
            std::rotate(values_.begin(), known, known + 1);
        } else {
            if (values_.size() == kMostValues) values_.pop_back();
            values_.emplace(values_.begin(), std::move(value));
        }
        return values_.front();
    }

private:
    static constexpr std::size_t kMostValues = 32;

    std::vector<SharedValue<T>> values_;
};

class BucketReader {
public:
    TempiFiveMinuteBucket read(const Json& row);

private:
    RecentValues<TempiBucketContext> contexts_;
    RecentValues<TempiBucketDetails> details_;
    TempiBucketRow::Layout layout_;
};

TempiFiveMinuteBucket BucketReader::read(const Json& answerRow) {
    const TempiBucketRow row(answerRow, layout_);
    const SharedValue<TempiBucketContext> context = contexts_.shared(contextOf(row));
    const int index = row["bucket_index"].integer();
    const Instant start = startOf(row, *context, index);
    const int present = row.firstOf({"effective_presence_seconds", "present_seconds"}).integer();
    TempiFiveMinuteBucket bucket{
        .context = context,
        .bucketIndex = index,
        .start = start,
        .end = instantOf(row["bucket_end"], *context).value_or(start + kBucketLength),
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
        .rawDisconnectedSeconds = row["raw_disconnected_seconds"].integer(),
        .rawAbsentSeconds = row["raw_absent_seconds"].integer(),
        .effectiveIntervals = intervalsOf(row["effective_intervals"], *context),
    };
    bucket.details = details_.shared(detailsOf(row, bucket));
    return bucket;
}

} // namespace

TempiFiveMinuteBucket TempiFiveMinuteBucket::fromMap(const Json& row) {
    return BucketReader().read(row);
}

QList<TempiFiveMinuteBucket> TempiFiveMinuteBucket::fromRows(const JsonArray& rows) {
    BucketReader reader;
    QList<TempiFiveMinuteBucket> buckets;
    buckets.reserve(rows.size());
    for (const Json& row : rows) buckets.append(reader.read(row));
    return buckets;
}

TempiBucketList tempiShareBuckets(QList<TempiFiveMinuteBucket> buckets) {
    return std::make_shared<const QList<TempiFiveMinuteBucket>>(std::move(buckets));
}

} // namespace tempi
