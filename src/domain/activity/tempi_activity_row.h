// What members did: single segments of activity, and the applications and sites that took most time.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

struct TempiActivityRow {
    OptionalText segmentId;
    QString userUid;
    OptionalText deviceId;
    OptionalText devicePlatform;
    QString eventType = u"activity_segment"_s;
    std::optional<DateTime> startedAt;
    std::optional<DateTime> endedAt;
    OptionalText appName;
    OptionalText processName;
    OptionalText domain;
    OptionalText pageUrl;
    OptionalText documentName;
    OptionalText windowTitle;
    bool isIdle = false;
    bool isPrivate = false;
    int durationSeconds = 0;
    int keyboardEventsCount = 0;
    int mouseClicksCount = 0;
    int mouseMovesCount = 0;
    OptionalText productivity;
    OptionalText productivitySource;

    static TempiActivityRow fromMap(const Json& row);
    bool operator==(const TempiActivityRow&) const = default;
};

/// The row's own duration, else the whole seconds from its start to its end, else 0.
qint64 tempiActivityRowDuration(const TempiActivityRow& row);

/// One application, domain or page of a top list.
struct TempiTopEntry {
    QString name;
    QString productivity;
    qint64 totalSeconds = 0;
    OptionalText domain;
    qint64 keyboardEventsTotal = 0;
    qint64 mouseClicksTotal = 0;
    qint64 mouseMovesTotal = 0;
    qint64 activeSeconds = 0;
    qint64 idleSeconds = 0;
    qint64 entryCount = 0;

    static TempiTopEntry fromMap(const Json& row, JsonKey nameColumn);
    bool operator==(const TempiTopEntry&) const = default;
};

struct TempiActivitySnapshot {
    QList<TempiTopEntry> apps;
    QList<TempiTopEntry> domains;
    QList<TempiTopEntry> urls;
    QList<TempiActivityRow> recentRows;

    bool operator==(const TempiActivitySnapshot&) const = default;
};

} // namespace tempi
