// Which activity rows a manual adjustment meets: those that it would collide with, and those that it may edit.
#pragma once

#include "domain/activity/tempi_activity_row.h"
#include "domain/activity/tempi_agent_platform.h"
#include "domain/timeline/tempi_adjustment_time.h"

namespace tempi {

/// Anything that does not name a platform stands for all of them.
TempiAgentPlatformFilter tempiNormalizeManualPlatform(const OptionalText& text);

/// New time is never added to the "other" devices.
TempiAgentPlatformFilter tempiNormalizeNewManualPlatform(TempiAgentPlatformFilter platform);

/// "productive", "neutral" or "unproductive".
QString tempiTimelineInitialClassification(const std::optional<TempiActivityRow>& row);

bool tempiIsManualRow(const TempiActivityRow& row);

/// The row's start and end on the zone's clocks, when it has both. A row that the clocks going back make end before it
/// starts keeps its length.
std::optional<TempiTimelineAdjustmentTimeRange> tempiRowRange(const TempiActivityRow& row, const QString& timezone);

/// A member's rows, as the timeline of one platform sees them.
struct TempiTimelineRows {
    QList<TempiActivityRow> rows;
    TempiAgentPlatformFilter platform = TempiAgentPlatformFilter::all;
    QString timezone;
};

/// Ranges that only touch a manual addition do not collide with it.
bool tempiManualAdjustmentRangesOverlap(const QList<TempiTimelineAdjustmentTimeRange>& ranges,
                                        const TempiTimelineRows& known);

/// What manual additions of the same classification leave of `range`, when that is one stretch.
std::optional<TempiTimelineAdjustmentTimeRange>
tempiUncoveredManualAdjustmentRange(const QString& classification, TempiTimelineAdjustmentTimeRange range,
                                    const TempiTimelineRows& known);

/// The manual additions that cover `time`, each once.
QList<TempiActivityRow> tempiManualRowsAtTime(const TempiTimelineRows& known, WallClock time);

/// The row to edit at `time`: a manual addition before a tracked segment.
std::optional<TempiActivityRow> tempiPreferredEditableRow(const TempiTimelineRows& known, WallClock time);

} // namespace tempi
