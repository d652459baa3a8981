// Work done on a rest day earns no note of its own, but a credit on the normal days around it.
#pragma once

#include "domain/pay/tempi_monthly_performance.h"

namespace tempi {

struct TempiRestWorkCredit {
    qint64 productiveSeconds = 0;
    double score = 0;
    qint64 unallocatedSeconds = 0; // worked in a month that has no normal day to credit
};

// A rest day's time is shared, in proportion to their planned time, among the normal days of its week, or among
// those of the whole month when the month holds none of that week. `days` are one month's, each with its date.
TempiRestWorkCredit tempiRestWorkCredit(const QList<TempiMonthlyPerformanceDay>& days);

} // namespace tempi
