/*
 * Empties caches to three depths on behalf of a dashboard page. The plain purge clears stores and
 * stops there, the workspace purge also resets the view model and reloads it, and a productivity
 * change removes what that change concerns and reloads only on a match. In the latter two, the
 * reload comes last, after the removals.
 */
#include "viewmodel/tempi_dashboard_purge.h"

#include "access/tempi_access_caches.h"
#include "core/literals.h"
#include "data/buckets/tempi_five_minute_bucket_cache.h"
#include "data/history/tempi_month_history_cache.h"
#include "data/tempi_local_record_store.h"
#include "data/tempi_schedule_history_cache.h"

namespace tempi {

// Unlike the workspace purge, this neither clears vm.snapshotCache nor raises a generation, and it
// starts no refresh.
void tempiPurgeDashboardCaches(AdminTempiroVm& vm, TempiPageDataCache& pageCache) {
    TempiLocalRecordStore::clear();
    pageCache.clear();
    vm.activityCache->clear();
    TempiFiveMinuteBucketCache::clear();
    TempiMonthHistoryCache::clear();
    TempiScheduleHistoryCache::clear();
}

void tempiPurgeWorkspaceScope(AdminTempiroVm& vm, TempiPageDataCache& pageCache, const QString& workspaceId) {
    tempiInvalidateAccessCaches(workspaceId);
    pageCache.clear();
    vm.activityCache->clear();
    // Both generations rise before refreshAll(), so the loads it starts come after the change of
    // number.
    ++vm.dashboardGeneration;
    ++vm.controlCenterGeneration;
    vm.snapshotCache->clear();
    vm.vmClearWorkspaceScopedState();
    vm.refreshAll();
}

void tempiApplyProductivityChange(AdminTempiroVm& vm, TempiPageDataCache& pageCache, const QString& actorUid,
                                  const TempiProductivityCacheChange& change) {
    const OptionalText member = vm.effectiveUserFilter();
    // Whole months are tested, not just the visible days: with 10 to 20 March shown, the period
    // runs from 1 to 31 March. An absent member filter stands for the team.
    const bool matches = change.matches({.workspaceId = trimmed(vm.effectiveWorkspaceId()),
                                         .subjectScope = member ? u"member:"_s + *member : u"team"_s,
                                         .start = startOfMonth(vm.activeRange().start),
                                         .end = endOfMonth(vm.activeRange().end),
                                         .timezone = vm.effectiveTimezone()});
    pageCache.invalidateProductivityChange(change, actorUid);
    vm.invalidateFraudProductivityCaches(change, matches);
    if (matches) vm.refreshDashboardData({.forceNetwork = true});
}

} // namespace tempi
