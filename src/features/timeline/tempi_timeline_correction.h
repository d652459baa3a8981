// From a click on the timeline to a saved adjustment.
#pragma once

#include "core/future.h"
#include "domain/timeline/tempi_adjustment_draft.h"
#include "domain/timeline/tempi_timeline_intervals.h"
#include "ui/view/context.h"

namespace tempi {

/// Answers whether the adjustment was saved.
using TempiSaveAdjustment = std::function<Future<bool>(TempiTimelineAdjustmentDraft)>;

/// Fetches a member's rows between two readings of the timeline's clocks.
using TempiLoadDayRows =
    std::function<Future<QList<TempiActivityRow>>(QString userUid, WallClock start, WallClock end)>;

/// A day's intervals, and what can be done to them.
struct TempiSelectableDay {
    TempiTimelineDay day;
    QList<TempiSelectableTimelineInterval> intervals;
    TempiAgentPlatformFilter platform = TempiAgentPlatformFilter::all;
    bool editable = false;
    TempiSaveAdjustment onSaveAdjustment;
    TempiLoadDayRows loadDayRows;
};

struct TempiTimelinePick {
    TempiSelectableTimelineInterval interval;
    TempiTimelineSelection selection;
    /// In the window.
    QPoint position;
};

/// Shows the details of a read-only day; otherwise offers what can be added, edited or deleted there. Ends with the
/// draft that the user confirmed, if any.
Future<std::optional<TempiTimelineAdjustmentDraft>>
tempiHandleTimelineSelection(Context context, TempiSelectableDay day, TempiTimelinePick pick);

/// Saves the draft and tells the user how it went.
Future<void> tempiSaveTimelineDraft(Context context, TempiSaveAdjustment save, TempiTimelineAdjustmentDraft draft);

} // namespace tempi
