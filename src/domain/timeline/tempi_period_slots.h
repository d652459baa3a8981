// Several days folded into one typical day of 288 five-minute slots.
#pragma once

#include "domain/activity/tempi_compact_period.h"
#include "domain/timeline/tempi_timeline_intervals.h"

namespace tempi {

struct TempiPeriodHourSlot : TempiCompactSlot {
    qint64 trackedSeconds = 0;
    qint64 activeSeconds = 0;

    double productivityRatio() const;

    /// The kind with the most seconds, unproductive time counting as disconnected; `empty` when there are none.
    TempiSelectableIntervalKind dominant() const;
};

QList<TempiPeriodHourSlot> tempiBuildPeriodHourSlots(const QList<TempiFiveMinuteBucket>& buckets);
QList<TempiPeriodHourSlot> tempiCompactPeriodHourSlots(const QList<TempiCompactSlot>& slotRows);

} // namespace tempi
