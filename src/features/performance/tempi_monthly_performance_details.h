// One member's month, read only: the monthly note and how it was reached, the salary that follows, the thresholds and
// the day-by-day detail with the planning that each day was measured against.
#pragma once

#include "domain/pay/tempi_performance_row.h"
#include "ui/view/overlay.h"

namespace tempi {

struct TempiMonthlyPerformanceDetails {
    TempiPerformanceRow row;
    Close<> close;

    View build(Context context) const;
};

/// Ends when the dialog is closed.
Future<> showTempiMonthlyPerformanceDetails(Context context, TempiPerformanceRow row);

} // namespace tempi
