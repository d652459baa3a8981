/*
 * Reads typed clock times and turns them, with a chosen day, into ranges or into a message for the
 * user. It also lays out the runs of days over which an adjustment may be repeated.
 */
#include "domain/timeline/tempi_adjustment_time.h"

#include "core/errors.h"
#include "core/numbers.h"

namespace tempi {
namespace {

using std::chrono::minutes;

constexpr int kMostDays = 31;

/// The time since midnight.
std::optional<minutes> parseClock(const QString& text, bool allowEndOfDay) {
    static const QRegularExpression kClock = anchoredPattern(uR"(([0-9]{1,2})(?:\s*[hH:]\s*([0-9]{0,2}))?)"_s);
    const auto match = kClock.match(text.trimmed());
    // "8" and "8h" mean 08:00, but a colon demands minutes, so "8:" is refused.
    if (!match.hasMatch() || (text.contains(u':') && match.captured(2).isEmpty())) return {};

    const minutes minute(match.captured(2).toInt());
    const minutes time = std::chrono::hours(match.captured(1).toInt()) + minute;
    // 24:00 passes only where an end is read; "24h30" never does.
    const bool withinDay = time < 24h || (allowEndOfDay && time == 24h);
    return minute < 1h && withinDay ? std::optional(time) : std::nullopt;
}

} // namespace

OptionalText tempiNormalizeTimelineClock(const QString& text, bool allowEndOfDay) {
    const auto time = parseClock(text, allowEndOfDay);
    if (!time) return {};
    return padded(time->count() / 60) + u':' + padded(time->count() % 60);
}

TempiTimelineAdjustmentTimeRange TempiTimelineAdjustmentTimeRange::movedTo(QDate day) const {
    // Only the start takes the new day; the length is carried over, so 22:00 to 02:00 still ends
    // on the following day.
    const WallClock moved(day, start.timeOfDay());
    return {moved, moved + (end - start)};
}

TempiTimelineAdjustmentTimeParseResult tempiParseTimelineAdjustmentTimeRange(QDate day, const QString& startText,
                                                                             const QString& endText) {
    const auto start = parseClock(startText, false);
    const auto end = parseClock(endText, true);
    if (!start || !end) return u"Utilise une heure comme 8h, 08:30 ou 8h30. La fin peut être 24:00."_s;
    // Only an end can be 24:00, so 00:00 to 24:00 is a full day and not an equal pair.
    if (start == end) return u"Le début et la fin doivent être différents. Utilise 24:00 pour minuit."_s;
    // 22:00 to 06:00 ends on the next day, whereas 24:00 is later than any start and needs no
    // extra day.
    return TempiTimelineAdjustmentTimeRange{WallClock(day, *start), WallClock(day.addDays(end < start ? 1 : 0), *end)};
}

TempiTimelineAdjustmentDatePlan TempiTimelineAdjustmentDatePlan::fromPreset(TempiTimelineAdjustmentDatePreset preset,
                                                                            QDate anchor) {
    // Indexed by the preset, in enum order. The anchor counts as the first day, so a count of 3
    // from the 10th ends on the 12th.
    constexpr int kDayCounts[] = {1, 2, 3, 7, 14, 1};
    return {preset, anchor, anchor.addDays(kDayCounts[int(preset)] - 1)};
}

TempiTimelineAdjustmentDatePlan TempiTimelineAdjustmentDatePlan::custom(QDate firstDay, QDate lastDay) {
    if (lastDay < firstDay) throw ArgumentError(u"lastDay must not precede firstDay"_s);
    return {TempiTimelineAdjustmentDatePreset::custom, firstDay, lastDay};
}

bool TempiTimelineAdjustmentDatePlan::exceedsSafeLimit() const {
    return dayCount() > kMostDays;
}

} // namespace tempi
