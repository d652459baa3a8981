/*
 * Compares days in the given time zone: a past day needs fetching again if it was saved before it
 * had ended there, and any other day once the save is `kTempiLiveDayFreshness` old.
 */
#include "domain/activity/tempi_cache_freshness.h"

#include "core/clock.h"
#include "domain/zones/tempi_timezones.h"

namespace tempi {

bool tempiHistoricalCacheIsComplete(std::optional<Instant> savedAt, QDate day, const QString& timezone) {
    return savedAt && tempiTodayForTimezone(timezone, *savedAt) > day;
}

bool tempiBucketNeedsRefresh(QDate day, std::optional<Instant> savedAt, const QString& timezone) {
    if (!savedAt) return false;
    if (day < tempiTodayForTimezone(timezone)) return !tempiHistoricalCacheIsComplete(savedAt, day, timezone);
    return now() - *savedAt >= kTempiLiveDayFreshness;
}

} // namespace tempi
