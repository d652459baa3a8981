/*
 * Builds a draft from an existing row and works out which days, ranges and instants it stands for.
 * Days lead to ranges, and ranges to the calendar dates they touch.
 */
#include "domain/timeline/tempi_adjustment_draft.h"

#include "domain/zones/tempi_timezones.h"

namespace tempi {

QString tempiTimelineActionName(TempiTimelineAdjustmentAction action) {
    // The names are picked by position, so they must keep the order of the enum.
    return QStringList{u"edit"_s, u"add"_s, u"delete"_s}.at(int(action));
}

QList<QDate> TempiTimelineAdjustmentDraft::affectedLocalDays() const {
    // Without target days the draft concerns the day on which its range starts.
    return targetDays.isEmpty() ? QList{range.start.date()} : sortedDistinct(targetDays);
}

QList<TempiTimelineAdjustmentRange> TempiTimelineAdjustmentDraft::ranges() const {
    QList<TempiTimelineAdjustmentRange> all;
    for (const QDate day : affectedLocalDays()) all.append(range.movedTo(day));
    return all;
}

QList<QDate> TempiTimelineAdjustmentDraft::affectedCalendarDays() const {
    QList<QDate> days;
    // Stepping back a microsecond makes a range that ends at 00:00 on the 2nd finish on the 1st.
    for (const auto& [start, end] : ranges()) days.append(DateRange{start.date(), (end - 1us).date()}.days());
    return sortedDistinct(days);
}

DateTime TempiTimelineAdjustmentDraft::sentStart() const {
    // Compared with the shown start, so moving only the end still sends the row's exact start.
    return rowSpan && rowSpan->shown.start == range.start ? rowSpan->start : DateTime(range.start);
}

DateTime TempiTimelineAdjustmentDraft::sentEnd() const {
    return rowSpan && rowSpan->shown.end == range.end ? rowSpan->end : DateTime(range.end);
}

TempiTimelineAdjustmentDraft tempiDraftFromRow(TempiTimelineAdjustmentAction action, const TempiActivityRow& row,
                                               const QString& timezone) {
    const auto shown = tempiRowRange(row, timezone);
    const WallClock start = tempiTimelineWallClock(row.startedAt.value_or(now()), timezone);
    // A row that has a start but no end gets half an hour from that start.
    const WallClock end = row.endedAt ? tempiTimelineWallClock(*row.endedAt, timezone) : start + 30min;
    // `shown` has a value only when the row has both instants, which is what allows rowSpan to
    // dereference them.
    return {.action = action,
            .userUid = row.userUid,
            .range = shown.value_or(TempiTimelineAdjustmentTimeRange{start, end}),
            .classification = tempiTimelineInitialClassification(row),
            .segmentId = row.segmentId,
            .sourceType = row.eventType,
            .sourcePlatform = tempiNormalizeManualPlatform(row.devicePlatform),
            .timezone = timezone,
            .rowSpan =
                shown ? std::optional(TempiTimelineRowSpan{*shown, *row.startedAt, *row.endedAt}) : std::nullopt};
}

} // namespace tempi
