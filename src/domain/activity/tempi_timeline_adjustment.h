// What is sent and answered when a member's timeline is corrected by hand.
#pragma once

#include "core/json.h"

namespace tempi {

/// Each end is an instant, or a wall clock of the batch's zone.
struct TempiTimelineBatchInterval {
    DateTime start;
    DateTime end;

    bool operator==(const TempiTimelineBatchInterval&) const = default;
};

struct TempiTimelineAdjustmentSaveResult {
    QStringList affectedDays;
    QString sourcePlatform;

    static TempiTimelineAdjustmentSaveResult fromMap(const Json& answer);

    /// The affected days that are dates, distinct and in order.
    QList<QDate> affectedLocalDays() const;
    bool operator==(const TempiTimelineAdjustmentSaveResult&) const = default;
};

struct TempiTimelineBatchSaveResult {
    QString operationId;
    int intervalCount = 0;
    QStringList segmentIds;
    QStringList affectedDays;
    QString sourcePlatform;

    static TempiTimelineBatchSaveResult fromMap(const Json& answer);

    /// The affected days that are dates, distinct and in order.
    QList<QDate> affectedLocalDays() const;
    bool operator==(const TempiTimelineBatchSaveResult&) const = default;
};

} // namespace tempi
