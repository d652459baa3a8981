// A manual adjustment as the user confirmed it, before it is saved.
#pragma once

#include "core/literals.h"
#include "domain/timeline/tempi_manual_rows.h"

namespace tempi {

enum class TempiTimelineAdjustmentAction { edit, add, delete_ };

/// "edit", "add" or "delete".
QString tempiTimelineActionName(TempiTimelineAdjustmentAction action);

using TempiTimelineAdjustmentRange = TempiTimelineAdjustmentTimeRange;

/// Where an existing row lies: as the timeline shows it, and at its own instants.
struct TempiTimelineRowSpan {
    TempiTimelineAdjustmentTimeRange shown;
    DateTime start;
    DateTime end;
};

struct TempiTimelineAdjustmentDraft {
    TempiTimelineAdjustmentAction action = TempiTimelineAdjustmentAction::add;
    QString userUid;
    /// On the clocks of `timezone`.
    TempiTimelineAdjustmentRange range;
    QString classification;
    QString description;
    OptionalText segmentId;
    QString sourceType = u"activity_segment"_s;
    TempiAgentPlatformFilter sourcePlatform = TempiAgentPlatformFilter::all;
    QString timezone;
    /// The days that an addition is repeated on.
    QList<QDate> targetDays;
    /// Of the row that is edited or deleted.
    std::optional<TempiTimelineRowSpan> rowSpan;

    QList<QDate> affectedLocalDays() const;

    /// One for each affected local day.
    QList<TempiTimelineAdjustmentRange> ranges() const;

    /// Every date that a range touches; one that ends at midnight does not touch the next.
    QList<QDate> affectedCalendarDays() const;

    /// What is sent for each end of the range: the row's own instant while that end is still the row's, since a
    /// reading of the hour that the clocks repeat names two instants; else the reading.
    DateTime sentStart() const;
    DateTime sentEnd() const;
};

/// A draft that leaves the row's times, classification and platform as they are. A row without times is taken to
/// start now and to last half an hour.
TempiTimelineAdjustmentDraft tempiDraftFromRow(TempiTimelineAdjustmentAction action, const TempiActivityRow& row,
                                               const QString& timezone);

} // namespace tempi
