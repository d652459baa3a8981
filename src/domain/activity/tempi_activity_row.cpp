#include "domain/activity/tempi_activity_row.h"

#include <algorithm>

namespace tempi {

TempiActivityRow TempiActivityRow::fromMap(const Json& row) {
    return {
        .segmentId = row["segment_id"].optText(),
        .userUid = row["user_uid"].text(),
        .deviceId = row["device_id"].optText(),
        .devicePlatform = row["device_platform"].optText(),
        .eventType = row["event_type"].text(u"activity_segment"_s),
        .startedAt = row["started_at"].optDateTime(),
        .endedAt = row["ended_at"].optDateTime(),
        .appName = row["app_name"].optText(),
        .processName = row["process_name"].optText(),
        .domain = row["domain"].optText(),
        .pageUrl = row["page_url"].optText(),
        .documentName = row["document_name"].optText(),
        .windowTitle = row["window_title"].optText(),
        .isIdle = row["is_idle"].flag(),
        .isPrivate = row["is_private"].flag(),
        .durationSeconds = row["duration_seconds"].integer(),
        .keyboardEventsCount = row["keyboard_events_count"].integer(),
        .mouseClicksCount = row["mouse_clicks_count"].integer(),
        .mouseMovesCount = row["mouse_moves_count"].integer(),
        .productivity = row["productivity"].optText(),
        .productivitySource = row["productivity_source"].optText(),
    };
}

qint64 tempiActivityRowDuration(const TempiActivityRow& row) {
    if (row.durationSeconds > 0) return row.durationSeconds;
    return row.startedAt && row.endedAt ? std::max<qint64>(inSeconds(*row.endedAt - *row.startedAt), 0) : 0;
}

TempiTopEntry TempiTopEntry::fromMap(const Json& row, JsonKey nameColumn) {
    return {
        .name = row[nameColumn].text(),
        .productivity = row["productivity"].text(),
        .totalSeconds = row["total_seconds"].integer64(),
        .domain = row["domain"].optText(),
        .keyboardEventsTotal = row["keyboard_events_total"].integer64(),
        .mouseClicksTotal = row["mouse_clicks_total"].integer64(),
        .mouseMovesTotal = row["mouse_moves_total"].integer64(),
        .activeSeconds = row["active_seconds"].integer64(),
        .idleSeconds = row["idle_seconds"].integer64(),
        .entryCount = row["entry_count"].integer64(),
    };
}

} // namespace tempi
