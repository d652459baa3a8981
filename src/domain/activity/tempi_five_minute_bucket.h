// Five minutes of one member's day, or of a whole team's.
#pragma once

#include "core/json.h"
#include "core/shared_value.h"
#include "core/text.h"
#include "domain/activity/tempi_productivity_rules.h"
#include "domain/activity/tempi_tolerance_metadata.h"

#include <initializer_list>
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

/// The intervals of a bucket, in order: one pointer wide, and shared by every copy. Most buckets are of one kind from
/// end to end, and hold the very intervals of the other members' buckets of the same five minutes.
class TempiBucketIntervals {
public:
    using value_type = TempiCanonicalProductivityInterval;
    using const_iterator = const value_type*;

    TempiBucketIntervals() = default;
    TempiBucketIntervals(const QList<value_type>& intervals);
    TempiBucketIntervals(std::initializer_list<value_type> intervals);
    TempiBucketIntervals(const TempiBucketIntervals& other) noexcept;
    TempiBucketIntervals(TempiBucketIntervals&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    TempiBucketIntervals& operator=(const TempiBucketIntervals& other) noexcept;
    TempiBucketIntervals& operator=(TempiBucketIntervals&& other) noexcept;
    ~TempiBucketIntervals();

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    const_iterator begin() const;
    const_iterator end() const { return begin() + size(); }
    const value_type& operator[](qsizetype index) const { return begin()[index]; }
    const value_type& at(qsizetype index) const { return (*this)[index]; }
    const value_type& first() const { return *begin(); }
    QList<value_type> toList() const { return {begin(), end()}; }

    bool isSharedWith(const TempiBucketIntervals& other) const { return block_ == other.block_; }
    bool operator==(const TempiBucketIntervals& other) const;

private:
    struct Block;

    Block* block_ = nullptr;
};

/// One member's share of a team bucket.
struct TempiProductivityLane {
    QString userUid;
    TempiBucketIntervals intervals;

    bool operator==(const TempiProductivityLane&) const = default;
};

/// The lanes of a team bucket, by user id. The 288 buckets of a team's day mostly have the same members, so they hold
/// one list of them, and a lane costs its intervals' pointer.
class TempiProductivityLanes {
public:
    TempiProductivityLanes() = default;
    TempiProductivityLanes(const QList<TempiProductivityLane>& lanes) : TempiProductivityLanes(lanes, {}) {}
    /// Holds the members of `like` when they are the same.
    TempiProductivityLanes(const QList<TempiProductivityLane>& lanes, const TempiProductivityLanes& like);

    qsizetype size() const { return intervals_.size(); }
    bool isEmpty() const { return intervals_.isEmpty(); }
    TempiProductivityLane operator[](qsizetype index) const { return {(*userUids_)[index], intervals_[index]}; }
    QList<TempiProductivityLane> toList() const;

    bool operator==(const TempiProductivityLanes&) const = default;

private:
    SharedValue<QStringList> userUids_;
    QList<TempiBucketIntervals> intervals_;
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
    TempiProductivityLanes productivityLanes;

    bool operator==(const TempiBucketDetails&) const = default;
};

/// A large team's calendar holds two million of these: every byte here is two megabytes. The figures are summed into a
/// team's, so they stay whole numbers of their own; what many buckets share is held once.
struct TempiFiveMinuteBucket {
    SharedValue<TempiBucketContext> context;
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

    int rawDisconnectedSeconds = 0;
    int rawAbsentSeconds = 0;

    /// From 0 to 287.
    qint16 bucketIndex = 0;
    bool hasPresence = false;

    SharedValue<TempiBucketDetails> details;
    TempiBucketIntervals effectiveIntervals;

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

static_assert(sizeof(TempiFiveMinuteBucket) <= 104, "A bucket has grown: a large team's calendar holds two million.");

} // namespace tempi
