// When figures that were fetched earlier may still be shown as they are.
#pragma once

#include "core/date_time.h"
#include "core/literals.h"

namespace tempi {

/// How long the figures of a day that is not over stay fresh.
inline constexpr Duration kTempiLiveDayFreshness = 45s;

/// True when the day had ended in the zone by the time its figures were fetched.
bool tempiHistoricalCacheIsComplete(std::optional<Instant> savedAt, QDate day, const QString& timezone);

/// False when nothing was saved: there is then nothing to refresh.
bool tempiBucketNeedsRefresh(QDate day, std::optional<Instant> savedAt, const QString& timezone);

} // namespace tempi
