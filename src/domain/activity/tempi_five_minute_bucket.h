// Five minutes of one member's day, or of a whole team's.
#pragma once

#include "core/json.h"
#include "core/shared_value.h"
#include "core/text.h"
#include "domain/activity/tempi_productivity_rules.h"
#include "domain/activity/tempi_tolerance_metadata.h"

#include <memory>

namespace tempi {

inline constexpr int kTempiBucketSeconds = 300;
inline constexpr int kTempiBucketsPerDay = 288;

/// The user of a bucket or a summary that stands for several members.
inline const QString kTempiTeamUserUid = u"__team__"_s;
inline const QString kTempiAbsentClassification = u"absent"_s;

/// A stretch of a bucket that counts as one kind of time.
struct TempiCanonicalProductivityInterval {
    Instant start;
    Instant end;
    QString classification;
    bool tolerated = false;

    qint64 durationSeconds() const { return inSeconds(end - start); }
    bool operator==(const TempiCanonicalProductivityInterval&) const = default;
};

/// One member's share of a team bucket.
struct TempiProductivityLane {
    QString userUid;
    QList<TempiCanonicalProductivityInterval> intervals;

    bool operator==(const TempiProductivityLane&) const = default;
};

/// What the buckets of a member's day have in common. They hold it together.
struct TempiBucketContext {
    QString userUid;
    std::optional<QDate> localDay;
    QString timezone;
    TempiToleranceMetadata tolerance;
    QString algorithmVersion = kTempiLegacyAlgorithmVersion;

    bool operator==(const TempiBucketContext&) const = default;
};

/// What is seldom read, and mostly the same from one bucket to the next. Buckets with equal details hold them together.
struct TempiBucketDetails {
    // As recorded, where that is not the bucket's own figure.
    std::optional<int> rawTrackedSeconds;
    std::optional<int> rawPresenceSeconds;
    std::optional<int> rawActiveSeconds;
    std::optional<int> rawProductiveSeconds;
    std::optional<int> rawNeutralSeconds;
    std::optional<int> rawUnproductiveSeconds;
    std::optional<int> rawInactiveSeconds;
    std::optional<int> rawPrivateSeconds;

    OptionalText topAppName;
    OptionalText topDomain;
    QString classification = kTempiAbsentClassification;
    /// Empty except in a team bucket.
    QList<TempiProductivityLane> productivityLanes;

    bool operator==(const TempiBucketDetails&) const = default;
};

/// A large team's calendar holds two million of these: every byte here is two megabytes.
struct TempiFiveMinuteBucket {
    SharedValue<TempiBucketContext> context;
    int bucketIndex = 0;
    Instant start;
    Instant end;

    // With the tolerance applied.
    int trackedSeconds = 0;
    int presentSeconds = 0;
    int activeSeconds = 0;
    int productiveSeconds = 0;
    int neutralSeconds = 0;
    int unproductiveSeconds = 0;
    int idleSeconds = 0;
    int privateSeconds = 0;
    int toleratedSeconds = 0;
    /// 300 for each member in the bucket.
    int capacitySeconds = kTempiBucketSeconds;

    int keyboardEventsTotal = 0;
    int mouseClicksTotal = 0;
    int mouseMovesTotal = 0;
    bool hasPresence = false;

    int rawDisconnectedSeconds = 0;
    int rawAbsentSeconds = 0;

    SharedValue<TempiBucketDetails> details;
    QList<TempiCanonicalProductivityInterval> effectiveIntervals;

    static TempiFiveMinuteBucket fromMap(const Json& row);
    /// The way to read many rows: their buckets share all they can.
    static QList<TempiFiveMinuteBucket> fromRows(const JsonArray& rows);

    const QString& userUid() const { return context->userUid; }
    const std::optional<QDate>& localDay() const { return context->localDay; }
    const QString& timezone() const { return context->timezone; }
    const TempiToleranceMetadata& tolerance() const { return context->tolerance; }
    const QString& algorithmVersion() const { return context->algorithmVersion; }

    /// The local day, or the date of the start when there is none.
    QDate day() const { return localDay() ? *localDay() : WallClock::at(start).date(); }
    bool hasInput() const { return keyboardEventsTotal > 0 || mouseClicksTotal > 0 || mouseMovesTotal > 0; }
    bool isTeam() const { return !details->productivityLanes.isEmpty(); }

    // The share of the capacity, from 0 to 1.
    double productivityRatio() const { return tempiCanonicalProductivityPct(productiveSeconds, capacitySeconds) / 100; }

    bool operator==(const TempiFiveMinuteBucket&) const = default;
};

/// A list of buckets that is handed around without copying and known by its identity, even when it is empty.
using TempiBucketList = std::shared_ptr<const QList<TempiFiveMinuteBucket>>;

TempiBucketList tempiShareBuckets(QList<TempiFiveMinuteBucket> buckets = {});

} // namespace tempi
