// The times and the days that are typed and picked for a manual adjustment.
#pragma once

#include <variant>

#include "core/date_time.h"
#include "core/text.h"

namespace tempi {

/// "8h30" gives "08:30"; nothing for a text that is no time.
OptionalText tempiNormalizeTimelineClock(const QString& text, bool allowEndOfDay);

/// The end is not included.
struct TempiTimelineAdjustmentTimeRange {
    WallClock start;
    WallClock end;

    bool crossesMidnight() const { return start.date() != end.date(); }
    bool contains(WallClock time) const { return start <= time && time < end; }
    bool overlaps(const TempiTimelineAdjustmentTimeRange& other) const {
        return start < other.end && other.start < end;
    }

    /// The same hours, starting on `day`.
    TempiTimelineAdjustmentTimeRange movedTo(QDate day) const;

    bool operator==(const TempiTimelineAdjustmentTimeRange&) const = default;
};

/// A range, or the message that refuses it.
using TempiTimelineAdjustmentTimeParseResult = std::variant<TempiTimelineAdjustmentTimeRange, QString>;

/// An end before the start lies on the next day.
TempiTimelineAdjustmentTimeParseResult tempiParseTimelineAdjustmentTimeRange(QDate day, const QString& startText,
                                                                             const QString& endText);

enum class TempiTimelineAdjustmentDatePreset { selectedDay, next48Hours, next72Hours, next7Days, next14Days, custom };

struct TempiTimelineAdjustmentDatePlan {
    TempiTimelineAdjustmentDatePreset preset;
    QDate firstDay;
    QDate lastDay;

    static TempiTimelineAdjustmentDatePlan fromPreset(TempiTimelineAdjustmentDatePreset preset, QDate anchor);
    static TempiTimelineAdjustmentDatePlan custom(QDate firstDay, QDate lastDay);

    int dayCount() const { return DateRange{firstDay, lastDay}.dayCount(); }
    QList<QDate> days() const { return DateRange{firstDay, lastDay}.days(); }
    bool exceedsSafeLimit() const;
};

} // namespace tempi
