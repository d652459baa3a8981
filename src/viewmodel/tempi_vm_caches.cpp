// What is on screen between two scopes, and what is dropped when figures that were cached turn out to have changed.
#include "data/api/tempi_activity_api.h"
#include "data/buckets/tempi_five_minute_bucket_cache.h"
#include "domain/zones/tempi_timezones.h"
#include "viewmodel/admin_tempiro_vm.h"
#include "viewmodel/tempi_dashboard_invalidation.h"
#include "viewmodel/tempi_dashboard_scope.h"

namespace tempi {
namespace {

constexpr int kDayRowLimit = 5000;

} // namespace

// vmRestoreDashboardSnapshot puts back the same fields one for one. A figure missing from either
// side would keep the previous scope's value after a restore.
TempiDashboardSnapshot AdminTempiroVm::vmCaptureDashboardSnapshot() const {
    return {.hasActivitySnapshot = activityLoaded,
            .capturedAt = lastLoadedAt,
            .summaries = dailySummaries,
            .attendanceRecords = attendanceRecords,
            .attendanceGallery = attendanceGallery,
            .productivityRows = productivityRows,
            .inputSeries = inputSeries,
            .activityRows = activityRows,
            .topApps = topApps,
            .topDomains = topDomains,
            .topUrls = topUrls,
            .iconCatalog = iconCatalog,
            .scopedUserUids = scopedUserUids,
            .overview = overview};
}

void AdminTempiroVm::vmRestoreDashboardSnapshot(const TempiDashboardSnapshot& snapshot) {
    activityLoaded = snapshot.hasActivitySnapshot;
    lastLoadedAt = snapshot.capturedAt;
    dailySummaries = snapshot.summaries;
    attendanceRecords = snapshot.attendanceRecords;
    attendanceGallery = snapshot.attendanceGallery;
    productivityRows = snapshot.productivityRows;
    inputSeries = snapshot.inputSeries;
    activityRows = snapshot.activityRows;
    topApps = snapshot.topApps;
    topDomains = snapshot.topDomains;
    topUrls = snapshot.topUrls;
    iconCatalog = snapshot.iconCatalog;
    scopedUserUids = snapshot.scopedUserUids;
    overview = snapshot.overview;
    // A restored snapshot counts as a finished load, so both loading flags drop without any read.
    hasDashboardData = true;
    isLoading = isLoadingActivity = false;
}

// What is on screen now is filed under the given key, so the key must name the scope to which the
// present figures belong.
void AdminTempiroVm::vmStoreDashboardSnapshot(const QString& key) {
    snapshotCache->store(key, vmCaptureDashboardSnapshot(), activeRange());
}

bool AdminTempiroVm::restoreRememberedScope() {
    // The key is computed from the current selection, so the new scope must already be set when
    // this is called, or the old scope's figures come back.
    const auto snapshot = (*snapshotCache)[vmDashboardCacheKey()];
    if (!snapshot) return false;
    vmRestoreDashboardSnapshot(*snapshot);
    errorMessage.reset();
    return true;
}

// Live data and report facts are not part of a snapshot, so they are cleared even when one is
// found, unless only the input series is concerned. On a miss, that case empties the input series
// alone; otherwise all the figures go, and the member ids too unless they are to be preserved.
void AdminTempiroVm::vmPrepareDashboardScopeChange(TempiScopeChange change) {
    if (!change.inputOnlyOnMiss) {
        clearLiveData();
        clearReportFacts();
    }
    if (restoreRememberedScope()) return;
    if (change.inputOnlyOnMiss) return inputSeries.clear();
    clearFigures();
    if (!change.preserveMembersOnMiss) scopedUserUids.clear();
}

// Live data, report facts and, on a miss, the member ids stay as they are: only the figures depend
// on the day here.
void AdminTempiroVm::vmPrepareHistoryDayChange() {
    errorMessage.reset();
    if (!restoreRememberedScope()) clearFigures();
}

void AdminTempiroVm::clearActivity() {
    activityLoaded = false;
    topApps = topDomains = topUrls = {};
    activityRows = {};
}

// Raises the loading flags as it empties the figures, so a load or a restore has to follow to
// lower them. It does not notify the listeners itself.
void AdminTempiroVm::clearFigures() {
    hasDashboardData = false;
    isLoading = isLoadingActivity = true;
    dailySummaries = {};
    productivityRows = {};
    attendanceRecords = {};
    attendanceGallery = {};
    inputSeries = {};
    overview = {};
    clearActivity();
}

void AdminTempiroVm::clearLiveData() {
    onlineUsersLoaded = false;
    isLoadingOnlineUsers = true;
    onlineUsers = {};
    screenshots = {};
}

void AdminTempiroVm::vmClearSelectedScopeMetrics() {
    clearFigures();
    clearLiveData();
    scopedUserUids = {};
}

void AdminTempiroVm::vmClearWorkspaceScopedState() {
    memberDirectoryLoader->invalidate();
    vmClearSelectedScopeMetrics();
    // An absent policy or an empty team list is also what lets a superseded control center load
    // start over, see ControlCenterLoad::isStranded.
    runtimePolicy.reset();
    selectedMemberProfile.reset();
    groups = {};
    lowConfidenceBuckets = {};
    lowConfidenceMinutes = {};
    fraudOverviewRows = {};
    clearReportFacts();
}

Future<> AdminTempiroVm::vmRevalidateDashboardHistory(TempiVmRequest request, QStringList userUids,
                                                      bool refetchOnChange) {
    const QSet<QDate> changedDays = co_await tempiRevalidateDashboardHistory(
        {.client = service->client(),
         .cache = snapshotCache,
         .subject = {trimmed(actorUid()), trimmed(selectedWorkspaceId), userUids, effectiveTimezone()},
         .range = activeRange(),
         .isCurrent = currentTestOf(request)});
    if (!vmIsCurrentDashboardRequest(request)) co_return;

    const bool changed = !changedDays.isEmpty();
    if (changed) ++productivityCacheRevision;
    // Runs even when no day changed, since its answer alone can be a reason to notify.
    const bool admitted = compactAdmission.complete(request.generation, request.key, userUids);
    if (changed || admitted) notifyListeners();
    // The request is tested again because a listener told just above may have changed the scope.
    if (changed && refetchOnChange && vmIsCurrentDashboardRequest(request))
        co_await refreshDashboardData({.forceNetwork = true});
}

Future<> AdminTempiroVm::revalidateProductivityCaches() {
    // Takes the present generation without raising it: this check supersedes no load, but a later
    // load supersedes it.
    if (isDisposed || isLoading) return Future<>::ready();
    return vmRevalidateDashboardHistory({dashboardGeneration, vmDashboardCacheKey()}, scopedUserUids, true);
}

void AdminTempiroVm::invalidateTimelineAdjustmentCaches(const QList<QDate>& days) {
    if (!tempiInvalidateTimelineSnapshots(*snapshotCache, vmDashboardCacheKey(), activeRange(), days)) return;
    // A load already running may have read the days as they were before the adjustment, so its
    // result must no longer count.
    ++dashboardGeneration;
    // That stopped the running load, which the page would go on waiting for.
    if ((isLoading || isLoadingActivity) && !overviewLifetime.isPreparing()) refreshDashboardData();
}

void AdminTempiroVm::invalidateFraudProductivityCaches(const TempiProductivityCacheChange& change, bool matchesScope) {
    tempiInvalidateFraudSnapshots(*snapshotCache, trimmed(actorUid()), change, effectiveTimezone());
    // The snapshots are dropped whichever workspace is on screen, but the running load and the
    // page are disturbed only when the change concerns the scope shown.
    if (!matchesScope || change.workspaceId != effectiveWorkspaceId()) return;
    ++dashboardGeneration;
    ++productivityCacheRevision;
    notifyListeners();
}

Future<> AdminTempiroVm::refreshTimelineDayAfterMutation(QDate day) {
    // Key and zone are taken before the waits: the day's bounds and the later replacement then use
    // one zone, and a scope that moved on meanwhile is recognised by its key.
    const QString key = vmDashboardCacheKey();
    const QString zone = effectiveTimezone();
    vmRemoveDashboardSnapshot(key);
    const TempiUserFilter userUids = co_await vmResolveScopedUserUids();
    // The bounds are local midnights turned into UTC, the end being the next day's. In a zone two
    // hours ahead, 12 May runs from 22:00 on 11 May to 22:00 on 12 May, and a day on which the
    // clocks change keeps its true length.
    const auto rows = co_await TempiActivityRepository::fetchActivityRows(
        api(), {.start = tempiWallClockToUtc(WallClock(day), zone),
                .end = tempiWallClockToUtc(WallClock(day.addDays(1)), zone),
                .limit = kDayRowLimit,
                .userUid = effectiveUserFilter(),
                .userUids = userUids,
                .workspaceId = effectiveWorkspaceId()});
    // A load may have stored the scope again meanwhile, with the day as it was.
    vmRemoveDashboardSnapshot(key);
    if (key != vmDashboardCacheKey()) co_return;
    activityRows = tempiReplaceActivityRowsForLocalDay(activityRows, day, rows, zone);
    activityLoaded = true;
    notifyListeners();
}

Future<> AdminTempiroVm::clearDashboardCachesAndRefresh() {
    // The caches are emptied before the refresh is started, so that it does not find the old
    // entries in them.
    signedUrlCache->clear();
    snapshotCache->clear();
    activityCache->clear();
    TempiFiveMinuteBucketCache::clear();
    return refreshAll();
}

} // namespace tempi
