// The time functions of the history views.
#pragma once

#include "domain/zones/tempi_timezones.h"

#include <optional>
#include <type_traits>

namespace tempi {

/// An instant as the zone's clocks show it; a time without a zone is taken as it is.
inline WallClock tempiWallClockForTimezone(const DateTime& time, const QString& timezone) {
    return tempiTimelineWallClock(time, timezone);
}

/// The earlier of those that are present.
template <class Time>
std::optional<Time> tempiEarliest(const std::optional<Time>& a, const std::type_identity_t<std::optional<Time>>& b) {
    return !a || (b && *b < *a) ? b : a;
}

/// The later of those that are present.
template <class Time>
std::optional<Time> tempiLatest(const std::optional<Time>& a, const std::type_identity_t<std::optional<Time>>& b) {
    return !a || (b && *b > *a) ? b : a;
}

} // namespace tempi
