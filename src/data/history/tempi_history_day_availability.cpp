/*
 * Sorts a day without figures by two questions in order: the calendar answers for days still to
 * come, and only then is the coverage cache asked about the members.
 */
#include "data/history/tempi_history_day_availability.h"

#include "data/buckets/tempi_bucket_day_coverage_cache.h"
#include "domain/zones/tempi_timezones.h"

namespace tempi {

bool tempiHistoryDayIsToCome(QDate day, const QString& timezone) {
    return day > tempiTodayForTimezone(timezone);
}

TempiHistoryDayAvailability tempiEmptyHistoryDayAvailability(QDate day, const QString& timezone,
                                                             const OptionalText& cacheScopeKey,
                                                             const QStringList& userUids) {
    if (tempiHistoryDayIsToCome(day, timezone)) return TempiHistoryDayAvailability::future;
    // With no scope or no members nobody's coverage can be looked up, so the day is left
    // `unknown`, not `completeEmpty`.
    if (!cacheScopeKey || userUids.isEmpty()) return TempiHistoryDayAvailability::unknown;
    const bool allEmpty =
        TempiBucketDayCoverageCache::emptyIsCompleteForAll({{day, day}, *cacheScopeKey, timezone, userUids});
    return allEmpty ? TempiHistoryDayAvailability::completeEmpty : TempiHistoryDayAvailability::unknown;
}

} // namespace tempi
