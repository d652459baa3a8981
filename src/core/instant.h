// A point on the UTC time line and the distance between two, both in microseconds.
#pragma once

#include <chrono>

namespace tempi {

using Duration = std::chrono::microseconds;
using Instant = std::chrono::sys_time<Duration>;

} // namespace tempi
