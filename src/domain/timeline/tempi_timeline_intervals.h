// A day cut into stretches of one kind of time each, and what a click or a drag on one of them selects.
#pragma once

#include "domain/activity/tempi_five_minute_bucket.h"
#include "domain/timeline/tempi_manual_rows.h"

namespace tempi {

enum class TempiSelectableIntervalKind { productive, neutral, unproductive, disconnected, idle, private_, empty };

QString tempiIntervalKindLabel(TempiSelectableIntervalKind kind);

struct TempiSelectableTimelineInterval {
    WallClock start;
    WallClock end;
    TempiSelectableIntervalKind kind = TempiSelectableIntervalKind::empty;
    /// A row that spans several buckets is listed once for each.
    QList<TempiActivityRow> rows;
    int bucketCount = 0;
    qint64 countedSeconds = 0;
    OptionalText userUid;

    qint64 durationSeconds() const { return inSeconds(end - start); }
    int uniqueSegmentCount() const;

    /// The time at a share, from 0 to 1, of the way through.
    WallClock timeAt(double ratio) const;

    /// Extends this interval over the one that follows it.
    void mergeWith(const TempiSelectableTimelineInterval& other);
};

/// The visible part of one day.
struct TempiTimelineDay {
    TempiTimelineAdjustmentTimeRange range;
    QString timezone;
    OptionalText userUid;
};

/// Covers the day without holes: from the buckets, or from the rows while there are none.
QList<TempiSelectableTimelineInterval> tempiBuildSelectableIntervals(const TempiTimelineDay& day,
                                                                     const QList<TempiFiveMinuteBucket>& buckets,
                                                                     const QList<TempiActivityRow>& rows);

/// Where a bucket lies on the zone's clocks. It keeps its length when they change in the middle of it.
TempiTimelineAdjustmentTimeRange tempiBucketWallRange(const TempiFiveMinuteBucket& bucket, const QString& timezone);

/// The rows that overlap the day, by start.
QList<TempiActivityRow> tempiTimelineDayRows(const TempiTimelineDay& day, const QList<TempiActivityRow>& rows);

/// The one member whose time is shown, if there is only one.
OptionalText tempiResolveBucketUserUid(const OptionalText& userFilter, const QStringList& scopedUserUids,
                                       const QList<TempiActivityRow>& rows);

/// Places in an interval, as shares of its length.
struct TempiTimelineSelection {
    double ratio = 0.5;
    /// Only for a drag, and in either order.
    std::optional<std::pair<double, double>> dragRatios;
};

/// A click selects the whole interval; a drag a part of it, snapped to five minutes.
TempiTimelineAdjustmentTimeRange tempiTimelineSelectionRange(const TempiTimelineAdjustmentTimeRange& visible,
                                                             const TempiSelectableTimelineInterval& interval,
                                                             const TempiTimelineSelection& selection);

} // namespace tempi
