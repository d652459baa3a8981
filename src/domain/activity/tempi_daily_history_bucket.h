// One local day as the history shows it, put together from sources that deserve different trust.
#pragma once

#include "domain/activity/tempi_activity_row.h"
#include "domain/activity/tempi_compact_period.h"
#include "domain/activity/tempi_daily_summary.h"
#include "domain/activity/tempi_five_minute_bucket.h"
#include "domain/activity/tempi_history_time.h"

#include <QHash>
#include <QSet>

#include <bitset>
#include <map>

namespace tempi {

/// What one source says of a day.
struct TempiDayTotals {
    qint64 trackedSeconds = 0;
    qint64 activeSeconds = 0;
    qint64 productiveSeconds = 0;
    qint64 neutralSeconds = 0;
    qint64 unproductiveSeconds = 0;
    qint64 idleSeconds = 0;
    qint64 privateSeconds = 0;
    qint64 disconnectedSeconds = 0;
    qint64 mouseClicks = 0;
    qint64 keyboardEvents = 0;
    qint64 mouseMoves = 0;
    std::optional<WallClock> arrival;
    std::optional<WallClock> departure;

    /// Sums the figures and keeps the earliest arrival and the latest departure.
    TempiDayTotals& operator+=(const TempiDayTotals& other);
    bool operator==(const TempiDayTotals&) const = default;
};

struct TempiDayOvertime {
    qint64 totalSeconds = 0;
    qint64 productiveSeconds = 0;
    qint64 neutralSeconds = 0;
    qint64 idleSeconds = 0;

    bool operator==(const TempiDayOvertime&) const = default;
};

class TempiDailyHistoryBucket {
public:
    explicit TempiDailyHistoryBucket(QDate day) : day_(day) {}

    void addSummary(const TempiDailySummary& summary, const QString& timezone);
    /// Takes only the arrival and the departure, and only of a summary with a scheduled start.
    void addShiftObservation(const TempiDailySummary& summary, const QString& timezone);
    /// Ignores the row of a member whose summary has been added.
    void addActivityRow(const TempiActivityRow& row, const QString& timezone);
    void addFiveMinuteBucket(const TempiFiveMinuteBucket& bucket, const QString& timezone);
    /// Puts totals that the backend certifies in place of those of the buckets, and trusts them above all others.
    void useCertifiedActivity(const TempiCompactTotals& totals, const QString& timezone);

    QDate day() const { return day_; }
    bool certified() const { return certified_; }
    /// True until every member whose summary is still being calculated has a whole day of current buckets.
    bool calculationPending() const;

    /// The figures of the source that is trusted most. The functions below read from it.
    TempiDayTotals effective() const;
    qint64 effectiveTrackedSeconds() const { return effective().trackedSeconds; }
    qint64 effectiveActiveSeconds() const { return effective().activeSeconds; }
    /// 0 while the calculation is pending.
    qint64 effectiveProductiveSeconds() const { return effective().productiveSeconds; }
    qint64 effectiveNeutralSeconds() const { return effective().neutralSeconds; }
    qint64 effectiveIdleSeconds() const { return effective().idleSeconds; }
    qint64 effectivePrivateSeconds() const { return effective().privateSeconds; }
    qint64 effectiveClicks() const { return effective().mouseClicks; }
    qint64 effectiveKeyboard() const { return effective().keyboardEvents; }
    qint64 effectiveMouseMoves() const { return effective().mouseMoves; }
    /// Those of an observed shift come before any other.
    std::optional<WallClock> arrivalTime() const { return effective().arrival; }
    std::optional<WallClock> departureTime() const { return effective().departure; }
    double productivityPercent() const;

    // Only summaries know these.
    qint64 timeAtWorkSeconds() const { return timeAtWorkSeconds_; }
    const TempiDayOvertime& overtime() const { return overtime_; }

    bool operator==(const TempiDailyHistoryBucket&) const = default;

private:
    using Indexes = std::bitset<kTempiBucketsPerDay>;

    bool hasCompleteBucketCoverage() const { return bucketIndexes_.all(); }
    bool useBucketDetails() const;

    QDate day_;
    bool certified_ = false;
    bool hasBuckets_ = false;
    std::optional<TempiDayTotals> shift_;
    TempiDayTotals summaries_;
    TempiDayTotals rows_;
    TempiDayTotals buckets_;
    qint64 timeAtWorkSeconds_ = 0;
    TempiDayOvertime overtime_;
    std::optional<Instant> firstBucketActivity_;
    std::optional<Instant> lastBucketActivity_;
    Indexes bucketIndexes_;
    QHash<QString, Indexes> fraudNetIndexes_;
    QSet<QString> coveredMembers_;
    QSet<QString> pendingMembers_;
};

struct TempiDailyHistorySources {
    QList<TempiDailySummary> summaries;
    QString timezone;
    QList<TempiActivityRow> activityRows;
    QList<TempiFiveMinuteBucket> fiveMinuteBuckets;
    QList<TempiDailySummary> shiftObservations;
};

/// One for each day that a source speaks of, the most recent first.
QList<TempiDailyHistoryBucket> tempiBuildDailyHistoryBuckets(const TempiDailyHistorySources& sources);

/// Gives what `tempiBuildDailyHistoryBuckets` gives, building again only the days whose sources, or zone, changed
/// since the last build: a month of a large team takes longer than a frame to build whole. It holds on to the last
/// sources, which share their lists with the caller's, and to the days built from them.
class TempiDailyHistoryBuilder {
public:
    QList<TempiDailyHistoryBucket> build(const TempiDailyHistorySources& sources);

private:
    /// What the sources say of one day, in their order, pointing into the sources held.
    struct DaySources {
        QList<const TempiDailySummary*> summaries;
        QList<const TempiActivityRow*> activityRows;
        QList<const TempiFiveMinuteBucket*> fiveMinuteBuckets;
        QList<const TempiDailySummary*> shiftObservations;

        bool operator==(const DaySources& other) const;
    };
    struct Day {
        DaySources sources;
        TempiDailyHistoryBucket bucket;
    };
    using Days = std::map<QDate, Day, std::greater<>>;

    static std::map<QDate, DaySources, std::greater<>> byDay(const TempiDailyHistorySources& sources);
    static TempiDailyHistoryBucket built(QDate day, const DaySources& sources, const QString& timezone);

    TempiDailyHistorySources sources_;
    Days days_;
};

/// Whether any time or input was recorded; false for null.
bool tempiHistoryBucketHasObservedFacts(const TempiDailyHistoryBucket* bucket);

} // namespace tempi
