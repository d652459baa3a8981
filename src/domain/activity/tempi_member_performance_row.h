// One member's daily summaries, added up.
#pragma once

#include "domain/activity/tempi_productivity_rules.h"

namespace tempi {

struct TempiMemberPerformanceRow {
    QString userUid;
    qint64 trackedSeconds = 0;
    qint64 activeSeconds = 0;
    qint64 idleSeconds = 0;
    qint64 privateSeconds = 0;
    qint64 productiveSeconds = 0;
    qint64 neutralSeconds = 0;
    qint64 unproductiveSeconds = 0;
    qint64 keyboardEvents = 0;
    qint64 mouseClicks = 0;
    qint64 mouseMoves = 0;
    qint64 checkinCount = 0;
    qint64 lateMinutes = 0;
    qint64 screenshotCount = 0;

    double productivityPct() const { return tempiTrackedProductivityPercent(productiveSeconds, trackedSeconds); }
    bool operator==(const TempiMemberPerformanceRow&) const = default;
};

} // namespace tempi
