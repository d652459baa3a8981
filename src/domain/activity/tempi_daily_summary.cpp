/*
 * Turns a backend row into one member's day in figures and offers two helpers on the result.
 * `fromMap` reads most duration figures through a list of keys in order of preference, and reads
 * the raw figures once more on their own so that a gap in them stays visible.
 * `tempiDailySummaryHasCanonicalValues` then tells a day with content from a bare one, and
 * `tempiMemberDayKey` names a day for lookups. Nothing here keeps state between calls.
 */
#include "domain/activity/tempi_daily_summary.h"

namespace tempi {

TempiDailySummary TempiDailySummary::fromMap(const Json& row) {
    // The order of the keys decides which figure wins, so reordering them changes results. Tracked
    // time and time at work both start from `effective_tracked_seconds` and part only without it:
    // a row with just `raw_tracked_seconds` 28000 and `time_at_work_seconds` 30000 gives 28000 and
    // 30000.
    const auto seconds = [&](std::initializer_list<JsonKey> keys) { return row.firstOf(keys).integer64(); };
    // A row without a day is not rejected but lands on the local today, so a caller that must know
    // the true day has to check the row itself.
    const std::optional<QDate> day = row["day"].optDate();
    // Designated initializers have to follow the order in which the struct declares its fields, so
    // a new field goes in the same place in both.
    return {
        .userUid = row["user_uid"].text(),
        .day = day ? *day : localToday(),
        .arrivalTime = row["arrival_time"].optDateTime(),
        .leftTime = row["left_time"].optDateTime(),
        .trackedSeconds =
            seconds({"effective_tracked_seconds", "raw_tracked_seconds", "tracked_seconds", "desktime_seconds"}),
        .activeSeconds = seconds({"effective_active_seconds", "raw_active_seconds", "active_seconds"}),
        .productiveSeconds = seconds({"effective_productive_seconds", "productive_seconds"}),
        .neutralSeconds = seconds({"effective_neutral_seconds", "neutral_seconds"}),
        .unproductiveSeconds = seconds({"effective_unproductive_seconds", "unproductive_seconds"}),
        .idleSeconds = seconds({"effective_inactive_seconds", "idle_seconds"}),
        .privateSeconds = seconds({"raw_private_seconds", "private_seconds"}),
        .offlineSeconds = seconds({"raw_disconnected_seconds", "offline_seconds"}),
        .timeAtWorkSeconds = seconds({"effective_tracked_seconds", "time_at_work_seconds"}),
        .toleratedSeconds = row["tolerated_seconds"].integer64(),
        .productivityPct = row.firstOf({"effective_productivity_pct", "productivity_pct"}).optReal(),
        .effectivenessPct = row.firstOf({"effective_effectiveness_pct", "effectiveness_pct"}).optReal(),
        .rawTrackedSeconds = row["raw_tracked_seconds"].optInteger64(),
        .rawPresenceSeconds = row["raw_presence_seconds"].optInteger64(),
        .rawActiveSeconds = row["raw_active_seconds"].optInteger64(),
        .rawProductiveSeconds = row["raw_productive_seconds"].optInteger64(),
        .rawNeutralSeconds = row["raw_neutral_seconds"].optInteger64(),
        .rawUnproductiveSeconds = row["raw_unproductive_seconds"].optInteger64(),
        .rawInactiveSeconds = row["raw_inactive_seconds"].optInteger64(),
        .rawDisconnectedSeconds = row["raw_disconnected_seconds"].optInteger64(),
        .rawPrivateSeconds = row["raw_private_seconds"].optInteger64(),
        .rawAbsentSeconds = row["raw_absent_seconds"].optInteger64(),
        .keyboardEventsTotal = row["keyboard_events_total"].integer64(),
        .mouseClicksTotal = row["mouse_clicks_total"].integer64(),
        .mouseMovesTotal = row["mouse_moves_total"].integer64(),
        .screenshotCount = row["screenshot_count"].integer(),
        .lateMinutes = row["late_minutes"].integer(),
        .leftEarlyMinutes = row["left_early_minutes"].integer(),
        .absent = row["absent"].flag(),
        .shiftName = row["shift_name"].optText(),
        .callSlotLabel = row["call_slot_label"].optText(),
        .scheduledStart = row["scheduled_start"].optDateTime(),
        .scheduledRequiredSeconds = row["scheduled_required_seconds"].optInteger64(),
        .attendanceCheckinCount = row["attendance_checkin_count"].integer(),
        .attendanceCheckinAt = row["attendance_checkin_at"].optDateTime(),
        .overtimeTotalSeconds = row["overtime_total_seconds"].integer64(),
        .overtimeActiveSeconds = row["overtime_active_seconds"].integer64(),
        .overtimeProductiveSeconds = row["overtime_productive_seconds"].integer64(),
        .overtimeNeutralSeconds = row["overtime_neutral_seconds"].integer64(),
        .overtimeIdleSeconds = row["overtime_idle_seconds"].integer64(),
        .tolerance = TempiToleranceMetadata::fromMap(row),
        .algorithmVersion = row["algorithm_version"].text(kTempiLegacyAlgorithmVersion),
    };
}

// The raw figures, tolerated seconds, percentages, lateness, absence and planned shift do not
// count as content. A summary with `absent` set and a `scheduledStart` but only zeros in the list
// gives false, while a single mouse click gives true.
bool tempiDailySummaryHasCanonicalValues(const TempiDailySummary& summary) {
    // The int counts widen to qint64 here, so one test covers them together with the seconds. A
    // new figure that should mark a day as filled has to be added by hand.
    const qint64 figures[] = {
        summary.trackedSeconds,
        summary.activeSeconds,
        summary.productiveSeconds,
        summary.neutralSeconds,
        summary.unproductiveSeconds,
        summary.idleSeconds,
        summary.privateSeconds,
        summary.offlineSeconds,
        summary.timeAtWorkSeconds,
        summary.mouseClicksTotal,
        summary.keyboardEventsTotal,
        summary.mouseMovesTotal,
        summary.screenshotCount,
        summary.attendanceCheckinCount,
        summary.overtimeTotalSeconds,
        summary.overtimeActiveSeconds,
        summary.overtimeProductiveSeconds,
        summary.overtimeNeutralSeconds,
        summary.overtimeIdleSeconds,
    };
    // The test is against zero, not for a positive value, so a negative figure counts as content
    // too.
    return summary.arrivalTime || summary.leftTime || summary.attendanceCheckinAt ||
           std::ranges::any_of(figures, [](qint64 figure) { return figure != 0; });
}

// `TempiExpectedWorkDay::key` calls this as well, so a summary and an expectation for the same
// member and day meet under one key. A change of format here changes both.
QString tempiMemberDayKey(const QString& userUid, QDate day) {
    return userUid + u'|' + dateKey(day);
}

} // namespace tempi
