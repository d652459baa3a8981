// A day as 288 cells, each a column of what was counted in five minutes.
#pragma once

#include "domain/activity/tempi_five_minute_bucket.h"
#include "ui/view/painted.h"

namespace tempi {

/// Which of a bar's cells to paint: those at its rounded ends, to be clipped to its frame, or those between them, which
/// need no clip (`tempiLiesBetweenBarEnds`).
enum class TempiBarCells { all, atTheEnds, betweenTheEnds };

/// Not a view of its own: a track paints it under its intervals, so that the two are one widget.
class TempiFiveMinuteTimelineBar {
public:
    TempiFiveMinuteTimelineBar(TempiBucketList buckets, QString timezone);

    /// Between the ends into a picture of the bar, each cell is filled on the middle row alone, which is then copied to
    /// the others: what a cell fills from top to bottom is the same on every row there, and a column filled whole was
    /// some ninety fills of a few pixels each.
    void paint(QPainter& painter, const Canvas& canvas, TempiBarCells cells = TempiBarCells::all) const;

    /// One for each cell that has a bucket.
    QList<HitRegion> regions(QSizeF size) const;

private:
    /// The bands at the foot of a cell: the neutral time, then the productive share.
    static void paintFoot(QPainter& painter, const Canvas& canvas, const QRectF& cell,
                          const TempiFiveMinuteBucket& bucket);

    TempiBucketList buckets_;
    QString timezone_;
    QMap<int, const TempiFiveMinuteBucket*> cells_;
};

} // namespace tempi
