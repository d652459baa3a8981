// The dialog in which any period is chosen, from quick ranges or day by day.
#pragma once

#include "core/date_time.h"
#include "core/future.h"
#include "ui/view/context.h"

namespace tempi {

/// Answers the applied period; nothing when the dialog is cancelled or dismissed.
Future<std::optional<DateRange>> tempiShowPeriodPicker(const Context& opener, DateRange initial, DateRange bounds);

} // namespace tempi
