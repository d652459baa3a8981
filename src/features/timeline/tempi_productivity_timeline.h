// The activity of the period in view: one day's bars, through which time is corrected, or several days folded in one.
#pragma once

#include "features/timeline/tempi_timeline_correction.h"
#include "ui/view/view.h"

namespace tempi {

/// Its figures are worked out again only when `rows` or `buckets` is another list.
struct TempiProductivityTimeline {
    /// Those of the platform shown.
    QList<TempiActivityRow> rows;
    /// Never null.
    TempiBucketList buckets;
    DateRange range;
    QString timezone;
    TempiAgentPlatformFilter platform = TempiAgentPlatformFilter::all;
    OptionalText userFilter;
    QStringList scopedUserUids;
    /// The buckets are hidden meanwhile, and a day draws no intervals.
    bool loading = false;
    /// The buckets could not be read, so their absence says nothing of the period, and a day draws no intervals.
    bool failed = false;
    /// Reads the buckets again after a failure.
    Callback<> onRetry;
    bool canAdjust = false;
    TempiSaveAdjustment onSaveAdjustment;
    TempiLoadDayRows loadDayRows;

    View build(Context) const;
};

} // namespace tempi
