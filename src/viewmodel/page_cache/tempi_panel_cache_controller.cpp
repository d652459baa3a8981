/*
 * Judges from its error, its age and the time of its fetch whether a held entry can be used
 * without a reload.
 */
#include "viewmodel/page_cache/tempi_panel_cache_controller.h"

#include "domain/activity/tempi_cache_freshness.h"
#include "domain/zones/tempi_timezones.h"

namespace tempi {

bool tempiIsCacheEntryFresh(const TempiScopedCacheKey& key, const TempiCacheEntryState& entry,
                            std::optional<Duration> historicalMaxAge) {
    // People change whatever the period, so the agents page is never history.
    const bool past = key.pageId != TempiPageId::agents && key.range.end < tempiTodayForTimezone(key.timezone);
    // The start of the fetch counts: a load begun before the period ended may lack its last
    // activity, even if it finished later.
    const bool complete = past && tempiHistoricalCacheIsComplete(entry.fetchStartedAt, key.range.end, key.timezone);
    const Duration limit = complete ? historicalMaxAge.value_or(Duration::max()) : kTempiLiveDayFreshness;
    return !entry.error && now() - entry.updatedAt < limit;
}

} // namespace tempi
