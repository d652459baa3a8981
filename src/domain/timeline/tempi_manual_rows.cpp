/*
 * Decides how manual adjustments meet the rows already on a timeline. Rows are first narrowed to
 * the timeline's platform and converted to its wall clock; collision checks then look at manual
 * additions alone, while the search for an editable row also accepts tracked ones. Ranges exclude
 * their end, so neighbours that touch do not overlap.
 */
#include "domain/timeline/tempi_manual_rows.h"

#include "domain/zones/tempi_timezones.h"

namespace tempi {
namespace {

using Platform = TempiAgentPlatformFilter;
using Range = TempiTimelineAdjustmentTimeRange;

/// The row's range, when the row is on this timeline's platform.
std::optional<Range> rangeOn(const TempiTimelineRows& known, const TempiActivityRow& row) {
    const Platform own = tempiNormalizeManualPlatform(row.devicePlatform);
    // A row whose platform is not recognised counts as `all` and therefore shows on each
    // platform's timeline.
    const bool shown = known.platform == Platform::all || own == Platform::all || own == known.platform;
    return shown ? tempiRowRange(row, known.timezone) : std::nullopt;
}

bool isEditableAt(const TempiTimelineRows& known, const TempiActivityRow& row, WallClock time) {
    // A row without a segment id cannot be edited, whatever time it covers.
    const auto range = isBlank(row.segmentId) ? std::nullopt : rangeOn(known, row);
    return range && range->contains(time);
}

struct ManualAddition {
    Range range;
    OptionalText classification;
};

QList<ManualAddition> additionsOverlapping(const Range& range, const TempiTimelineRows& known) {
    QList<ManualAddition> additions;
    for (const TempiActivityRow& row : known.rows) {
        const auto own = tempiIsManualRow(row) ? rangeOn(known, row) : std::nullopt;
        if (own && own->overlaps(range)) additions.append({*own, row.productivity});
    }
    // tempiUncoveredManualAdjustmentRange trims from left to right and relies on this order.
    return sorted(additions, [](const ManualAddition& addition) { return addition.range.start; });
}

} // namespace

Platform tempiNormalizeManualPlatform(const OptionalText& text) {
    return tempiAgentPlatformNamed(normalized(text)).value_or(Platform::all);
}

Platform tempiNormalizeNewManualPlatform(Platform platform) {
    return platform == Platform::other ? Platform::all : platform;
}

QString tempiTimelineInitialClassification(const std::optional<TempiActivityRow>& row) {
    // No row, as for a new addition, starts as productive; a row with an unknown or missing
    // productivity is neutral.
    if (!row || isOneOf(normalized(row->productivity), {u"productive", u"productif"})) return u"productive"_s;
    return isOneOf(normalized(row->productivity), {u"unproductive", u"improductif"}) ? u"unproductive"_s : u"neutral"_s;
}

bool tempiIsManualRow(const TempiActivityRow& row) {
    return row.eventType.contains(u"manual", Qt::CaseInsensitive);
}

std::optional<Range> tempiRowRange(const TempiActivityRow& row, const QString& timezone) {
    if (!row.startedAt || !row.endedAt) return {};
    const WallClock start = tempiTimelineWallClock(*row.startedAt, timezone);
    // If clocks go back from 03:00 to 02:00, a row that starts at 02:50 and lasts 20 minutes reads
    // 02:10 at its end. It becomes 02:50 to 03:10.
    const WallClock end = tempiTimelineWallClock(*row.endedAt, timezone);
    // Across the hour that the clocks repeat, the end can read earlier than the start.
    if (end <= start && *row.endedAt > *row.startedAt) return Range{start, start + (*row.endedAt - *row.startedAt)};
    return Range{start, end};
}

bool tempiManualAdjustmentRangesOverlap(const QList<Range>& ranges, const TempiTimelineRows& known) {
    return std::ranges::any_of(ranges,
                               [&](const Range& range) { return !additionsOverlapping(range, known).isEmpty(); });
}

// Cuts the covered ends off the range. For 09:00 to 12:00, additions of 08:00 to 10:00 and 11:00
// to 13:00 leave 10:00 to 11:00. An addition from 10:00 to 11:00 alone would leave two pieces, so
// the result is nothing.
std::optional<Range> tempiUncoveredManualAdjustmentRange(const QString& classification, Range range,
                                                         const TempiTimelineRows& known) {
    for (const auto& [taken, takenAs] : additionsOverlapping(range, known)) {
        // Checked against the range as it was asked for, so a conflicting addition refuses it even
        // when an earlier cut has already removed the overlap.
        if (takenAs != classification) return {};
        // An earlier cut can leave a later addition outside what remains; trimming by it would
        // widen the range again.
        if (!taken.overlaps(range)) continue;
        if (taken.start <= range.start)
            range.start = taken.end;
        else if (taken.end >= range.end)
            range.end = taken.start;
        else
            return {};
        if (range.end <= range.start) return {};
    }
    return range;
}

QList<TempiActivityRow> tempiManualRowsAtTime(const TempiTimelineRows& known, WallClock time) {
    QList<TempiActivityRow> found;
    QSet<QString> met;
    for (const TempiActivityRow& row : known.rows) {
        // Ids are compared trimmed, so spaces around an id do not make a second addition of it.
        if (!tempiIsManualRow(row) || met.contains(trimmed(row.segmentId))) continue;
        met.insert(trimmed(row.segmentId));
        if (isEditableAt(known, row, time)) found.append(row);
    }
    return found;
}

std::optional<TempiActivityRow> tempiPreferredEditableRow(const TempiTimelineRows& known, WallClock time) {
    std::optional<TempiActivityRow> tracked;
    for (const TempiActivityRow& row : known.rows) {
        if (!isEditableAt(known, row, time)) continue;
        if (tempiIsManualRow(row)) return row;
        // The first tracked match is only kept in reserve, because a manual row may still follow
        // in the list.
        if (!tracked) tracked = row;
    }
    return tracked;
}

} // namespace tempi
