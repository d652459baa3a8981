// A day as 288 cells, each a column of what was counted in five minutes.
#pragma once

#include "domain/activity/tempi_five_minute_bucket.h"
#include "ui/view/painted.h"

namespace tempi {

/// Not a view of its own: a track paints it under its intervals, so that the two are one widget.
class TempiFiveMinuteTimelineBar {
public:
    TempiFiveMinuteTimelineBar(TempiBucketList buckets, QString timezone);

    void paint(QPainter& painter, const Canvas& canvas) const;

    /// One for each cell that has a bucket.
    QList<HitRegion> regions(QSizeF size) const;

private:
    TempiBucketList buckets_;
    QString timezone_;
    QMap<int, const TempiFiveMinuteBucket*> cells_;
};

} // namespace tempi
