/*
 * Fills a day of five-minute slots from activity buckets or from compact rows, then rates each
 * slot. Both builders begin with a full day of empty slots, so the result has the same length
 * whatever the input holds, and a slot's position equals its index. Buckets are added up across
 * days, while compact rows are placed as they come.
 */
#include "domain/timeline/tempi_period_slots.h"

#include "core/numbers.h"

namespace tempi {
namespace {

using Kind = TempiSelectableIntervalKind;

QList<TempiPeriodHourSlot> emptyDay() {
    QList<TempiPeriodHourSlot> day(kTempiBucketsPerDay);
    for (int index = 0; index < day.size(); ++index) day[index].index = index;
    return day;
}

bool isSlot(int index) {
    return index >= 0 && index < kTempiBucketsPerDay;
}

} // namespace

double TempiPeriodHourSlot::productivityRatio() const {
    // A slot without capacity rates 0, which avoids dividing by zero; productive time beyond the
    // capacity stops at 1.
    return capacitySeconds < 1 ? 0 : clamp(double(productiveSeconds) / double(capacitySeconds), 0, 1);
}

Kind TempiPeriodHourSlot::dominant() const {
    // The first of equal maxima wins, so the order settles ties: all zeros give `empty`, and
    // productive beats neutral. With 100 productive, 60 unproductive and 50 disconnected seconds,
    // the sum of 110 makes the slot disconnected.
    const std::pair<qint64, Kind> candidates[] = {{0, Kind::empty},
                                                  {productiveSeconds, Kind::productive},
                                                  {neutralSeconds, Kind::neutral},
                                                  {unproductiveSeconds + disconnectedSeconds, Kind::disconnected},
                                                  {idleSeconds, Kind::idle},
                                                  {privateSeconds, Kind::private_}};
    return std::ranges::max_element(candidates, {}, &std::pair<qint64, Kind>::first)->second;
}

QList<TempiPeriodHourSlot> tempiBuildPeriodHourSlots(const QList<TempiFiveMinuteBucket>& buckets) {
    QList<TempiPeriodHourSlot> day = emptyDay();
    for (const TempiFiveMinuteBucket& bucket : buckets) {
        // An index outside the day would write past the list, so such a bucket is left out.
        if (!isSlot(bucket.bucketIndex)) continue;
        TempiPeriodHourSlot& slot = day[bucket.bucketIndex];
        slot.trackedSeconds += bucket.trackedSeconds;
        slot.activeSeconds += bucket.activeSeconds;
        slot.productiveSeconds += bucket.productiveSeconds;
        slot.neutralSeconds += bucket.neutralSeconds;
        slot.unproductiveSeconds += bucket.unproductiveSeconds;
        slot.idleSeconds += bucket.idleSeconds;
        slot.privateSeconds += bucket.privateSeconds;
        slot.disconnectedSeconds += bucket.rawDisconnectedSeconds;
        slot.capacitySeconds += bucket.capacitySeconds;
    }
    return day;
}

QList<TempiPeriodHourSlot> tempiCompactPeriodHourSlots(const QList<TempiCompactSlot>& slotRows) {
    QList<TempiPeriodHourSlot> day = emptyDay();
    for (const TempiCompactSlot& row : slotRows) {
        const qint64 active = row.productiveSeconds + row.neutralSeconds + row.unproductiveSeconds;
        // This assigns rather than adds, so the last row of an index wins. Tracked time is active,
        // idle and private time together, without the disconnected seconds.
        if (isSlot(row.index)) day[row.index] = {row, active + row.idleSeconds + row.privateSeconds, active};
    }
    return day;
}

} // namespace tempi
