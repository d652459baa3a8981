// Reading the weekdays and times of day that schedules are made of.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

// ISO weekdays, distinct and sorted, from a list or from a text such as {1,2}, [1,2] or 1,2.
QList<int> tempiWeekdaysFrom(const Json& value);

// "HH:MM" from a text that begins with a valid "H:MM" or "HH:MM".
OptionalText tempiTimeOfDayFrom(const Json& value);

} // namespace tempi
