// Each member's days in figures, their attendance, and input counts over time.

#include <QMap>

#include "sandbox/frame/registry.h"
#include "sandbox/procedures/figure_rows.h"
#include "sandbox/procedures/media.h"
#include "sandbox/procedures/periods.h"

namespace tempi::sandbox {
namespace {

// One member's day on record, from which the summaries and both attendance lists are built.
// attendanceColumnsOf unpacks the fields by position, so their order here must match the names
// there.
struct MemberDay {
    const Member* member;
    QDate day;
    Attendance attendance;
    qint64 plannedSeconds = 0; // within the day, as the expected work counts them
};

/// A day is on record once its shift has begun or the member has come, whichever is first.
bool hasBegun(const Attendance& attendance) {
    // With a shift at 14:00 and no arrival, the day is not on record at 10:00, but an arrival at
    // 9:50 puts it there. A day without a shift always passes, and the procedures that use the
    // list decide whether to drop it.
    return attendance.arrival || !attendance.shift || attendance.shift->span.begin <= presentMinute();
}

/// Whole days, however little of them the period holds, and none that is still to come.
QList<MemberDay> memberDaysOf(const Call& call) {
    const QString zone = zoneOf(call);
    const Span period = periodOf(call);
    // The end is capped at the present minute, so a period that reaches into next week stops at
    // today.
    const Epoch last = std::min(epochOf(call["p_end"].asDateTime(), zone), presentMinute());
    // The start is raised to the company's first day, before which there is nothing to list.
    const DateRange range{std::max(dayOf(period.begin, zone), call.company().firstDay()), dayOf(last, zone)};
    QList<MemberDay> days;
    for (const Member* member : call.members()) {
        for (const QDate day : range.days()) {
            const Attendance attendance = attendanceOf(call.company(), *member, day);
            // The planned seconds are those within this day of the zone, so a shift that runs past
            // midnight is split between two days.
            if (hasBegun(attendance))
                days.append({member, day, attendance, call.company().plannedSeconds(*member, spanOf(day, zone))});
        }
    }
    return days;
}

// The columns that the summaries and the attendance lists share. Without a shift, the scheduled
// start and the shift's name are null, and without an arrival the check-in count is 0.
JsonObject attendanceColumnsOf(const MemberDay& entry) {
    const auto& [member, day, attendance, plannedSeconds] = entry;
    const auto& shift = attendance.shift;
    return {{u"user_uid"_s, member->userUid},
            {u"day"_s, day},
            {u"arrival_time"_s, timestampOrNull(attendance.arrival)},
            {u"left_time"_s, timestampOrNull(attendance.departure)},
            {u"scheduled_start"_s, shift ? Json(timestampOf(shift->span.begin)) : Json()},
            {u"scheduled_required_seconds"_s, plannedSeconds},
            {u"shift_name"_s, shift ? Json(shift->label) : Json()},
            {u"late_minutes"_s, attendance.lateMinutes},
            {u"left_early_minutes"_s, attendance.leftEarlyMinutes},
            {u"absent"_s, attendance.absent},
            {u"attendance_checkin_count"_s, attendance.arrival ? 1 : 0},
            {u"attendance_checkin_at"_s, timestampOrNull(attendance.arrival)}};
}

// Activity is read over the whole day of the zone, even where the period holds only part of it.
Json dailySummaries(Call& call) {
    const QString zone = zoneOf(call);
    JsonArray rows;
    for (const MemberDay& entry : memberDaysOf(call)) {
        const QList<Segment> segments = call.company().activity(*entry.member, spanOf(entry.day, zone));
        // A day off without activity says nothing and is skipped, while a planned day keeps its
        // row even if the member did nothing.
        if (segments.isEmpty() && !entry.attendance.shift) continue;
        const Totals totals = totalsOf(segments);
        // The overtime has totals of its own from the attendance. They go into separate columns
        // and are not taken off the day's counters.
        const Totals& overtime = entry.attendance.overtime;
        rows.append(attendanceColumnsOf(entry)
                        .setAll(countersOf(totals))
                        .setAll({{u"offline_seconds"_s, totals.disconnected},
                                 {u"screenshot_count"_s, capturesOf(*entry.member, segments).size()},
                                 {u"overtime_total_seconds"_s, overtime.tracked()},
                                 {u"overtime_active_seconds"_s, overtime.active()},
                                 {u"overtime_productive_seconds"_s, overtime.productive},
                                 {u"overtime_neutral_seconds"_s, overtime.neutral},
                                 {u"overtime_idle_seconds"_s, overtime.idle}}));
    }
    return rows;
}

Json attendanceRange(Call& call) {
    JsonArray rows;
    for (const MemberDay& entry : memberDaysOf(call)) {
        // Keeps absences from a planned shift as well as arrivals on a day off. Only a day with
        // neither is dropped.
        if (!entry.attendance.shift && !entry.attendance.arrival) continue;
        // The check-in photo serves as its own thumbnail, and both paths are null when the member
        // did not arrive.
        const Json photo = entry.attendance.arrival ? Json(checkinPhotoPathOf(*entry.member)) : Json();
        rows.append(attendanceColumnsOf(entry).set("photo_storage_path", photo).set("photo_thumb_path", photo));
    }
    return rows;
}

Json shiftAttendance(Call& call) {
    JsonArray rows;
    for (const MemberDay& entry : memberDaysOf(call)) {
        // Stricter than attendanceRange: an arrival on a day without a shift gets no row here.
        if (entry.attendance.shift) rows.append(attendanceColumnsOf(entry));
    }
    return rows;
}

// Reached for grains of a day or more, since inputSeries handles minute and hour by itself. With
// the grain month, 17 May becomes 1 May. An unknown grain is refused here.
QDate firstDayOfStep(QDate day, const QString& grain) {
    if (grain == u"week") return startOfWeek(day);
    if (grain == u"month") return startOfMonth(day);
    if (grain == u"year") return makeDate(day.year());
    if (grain != u"day") refuse("22023", "invalid_grain");
    return day;
}

// Cuts the members' activity into steps day by day and adds up what falls into the same step, so a
// row covers all the members asked for together.
Json inputSeries(Call& call) {
    const QString zone = zoneOf(call);
    const QString grain = call["p_grain"].asString();
    // Zero stands for a grain of a day or longer. Those follow the calendar and have no fixed
    // number of seconds.
    const int step = grain == u"minute" ? kMinute : grain == u"hour" ? kHour : 0;
    const Span period = periodOf(call);
    const QList<const Member*> members = call.members();

    // The map is ordered by its key, which puts the rows in order of time without a sort.
    QMap<Epoch, Totals> byStep;
    for (const QDate day : daysOf(period, zone).days()) {
        const Span whole = spanOf(day, zone);
        QList<Segment> segments;
        // Only activity inside the period counts, but the steps are laid out from the start of the
        // day. A period that begins at 10:20 thus has its first hourly bucket at 10:00.
        for (const Member* member : members) segments.append(call.company().activity(*member, whole.cutTo(period)));
        // For the longer grains the slice is as long as the day itself, so a day of 23 or 25 hours
        // still gives one slice.
        for (const Slice& slice : slicesOf(segments, whole, step ? step : int(whole.seconds()))) {
            // Steps without activity get no row, so the series can have gaps.
            if (slice.segments.isEmpty()) continue;
            // Days of one week, month or year share the start of that step as their key and are
            // added up. That start can lie before the period.
            byStep[step ? slice.span.begin : spanOf(firstDayOfStep(day, grain), zone).begin] +=
                totalsOf(slice.segments);
        }
    }
    JsonArray rows;
    for (const auto& [begin, totals] : byStep.asKeyValueRange())
        rows.append(countersOf(totals).set("bucket", timestampOf(begin)));
    return rows;
}

constexpr auto kScope = "p_start p_end p_user_uid? p_group_id?";
constexpr auto kWorkspaceScope = "p_workspace_id p_start p_end p_user_uid? p_group_id?";

const Procedure kSummaries{"rpc_daily_user_summary_range_08b", kScope, dailySummaries};
const Procedure kWorkspaceSummaries{"rpc_daily_user_summary_range_15r", kWorkspaceScope, dailySummaries};
const Procedure kAttendance{"rpc_attendance_range", kScope, attendanceRange};
const Procedure kWorkspaceAttendance{"rpc_attendance_range_15r", kWorkspaceScope, attendanceRange};
const Procedure kShifts{"rpc_shift_attendance_r33p", "p_workspace_id p_start p_end p_user_uid p_group_id",
                        shiftAttendance};
const Procedure kInput{"rpc_input_series", "p_start p_end p_grain p_user_uid? p_group_id?", inputSeries};
const Procedure kWorkspaceInput{"rpc_input_series_15r", "p_workspace_id p_start p_end p_grain p_user_uid? p_group_id?",
                                inputSeries};

} // namespace
} // namespace tempi::sandbox
