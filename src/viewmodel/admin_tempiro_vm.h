// The view model of a dashboard page: it turns the user's choices into staged loads, and those into figures.
//
// Loads overlap freely. Each takes a TempiVmRequest when it starts, and writes after a wait only while that request is
// current: the view model is not disposed, no later load of its kind has started, and its scope is still the chosen
// one.
#pragma once

#include "core/memo.h"
#include "core/notifier.h"
#include "data/api/tempi_api_json.h"
#include "domain/activity/tempi_productivity_cache_change.h"
#include "viewmodel/tempi_dashboard_aggregates.h"
#include "viewmodel/tempi_vm_state.h"

namespace tempi {

/// The top applications, domains and addresses of a period, and its recent activity.
using TempiVmTopListsData = TempiActivitySnapshot;

struct TempiVmRequest {
    int generation = 0;
    QString key;
};

struct TempiDashboardRefresh {
    /// Passes over the scope's snapshot.
    bool forceNetwork = false;
};

/// What stays on screen when there is no snapshot of the new scope.
struct TempiScopeChange {
    bool inputOnlyOnMiss = false;
    bool preserveMembersOnMiss = false;
};

class AdminTempiroVm : public Shared, public Notifier, public TempiVmState {
public:
    explicit AdminTempiroVm(TempiVmSetup setup) : TempiVmState(std::move(setup)) {}

    /// Does nothing once disposed.
    void notifyListeners() const;
    /// The page must call this: running loads keep the view model alive until they see it.
    void dispose();

    // The scope, derived from the choices on every read (admin_tempiro_vm.cpp).

    const std::shared_ptr<TempiApi>& api() const { return service->api(); }
    OptionalText actorUid() const { return service->client()->userId(); }
    OptionalText effectiveWorkspaceId() const { return cleaned(selectedWorkspaceId); }
    OptionalText effectiveUserFilter() const { return firstCleaned({selfScopeUserUid, memberFilter}); }
    OptionalText effectiveGroupFilter() const;
    /// The dashboard is about one person.
    bool isSelfOnly() const;
    /// A workspace, or one of its teams, without a member filter.
    bool isWorkspaceWide() const { return effectiveWorkspaceId() && !effectiveUserFilter(); }
    std::optional<TempiWorkspaceOption> selectedWorkspaceOption() const;
    OptionalText selectedWorkspaceName() const;
    bool isAppOwnerSupportWorkspaceSelected() const;
    bool hasAppOwnerSupportAccess() const;
    QString timezonePreference() const;
    QString effectiveTimezone() const;
    QDate today() const;
    /// None until the runtime policy has arrived.
    OptionalText toleranceFingerprint() const;
    DateRange vmRangeForPreset(TempiDatePreset period) const { return tempiRangeForPreset(period, today()); }
    DateRange activeRange() const;
    /// The midnights at which the period begins and ends.
    DateTime activeStart() const { return DateTime(activeRange().start); }
    DateTime activeEndExclusive() const { return DateTime(activeRange().end.addDays(1)); }
    bool canGoToNextPeriod() const;
    bool hasCurrentOverviewTargets() const { return overviewTargetsScopeKey == vmControlCenterScopeKey(); }

    QString vmDashboardCacheKey() const;
    QString vmControlCenterScopeKey() const;
    QString vmScreenshotsScopeKey() const;
    /// Whether the captures held are those of the scope shown: after a change they are not, until it has been read.
    bool screenshotsAreCurrent() const { return screenshotsScopeKey == vmScreenshotsScopeKey(); }
    QString vmOnlineUsersScopeKey() const;
    bool vmIsCurrentDashboardRequest(const TempiVmRequest& request) const;
    bool vmIsCurrentControlCenterRequest(const TempiVmRequest& request) const;
    bool vmIsCurrentOnlineUsersRequest(const TempiVmRequest& request) const;

    TempiTeamSummary teamSummary() const;
    QList<TempiMemberPerformanceRow> memberPerformanceRows() const;

    // The user's choices. Each shows its new scope at once, from a snapshot or as loading (tempi_vm_filters.cpp).

    Future<> setSelectedWorkspaceId(OptionalText workspaceId);
    Future<> applyFilters(QString teamId, QString memberUid);
    void setPreset(TempiDatePreset period);
    void setCustomRange(DateRange range);
    void shiftActivePeriod(int direction);
    void selectHistoryDay(QDate day);
    void setInputGrain(TempiAnalyticsGrain grain);

    // The zone (tempi_vm_timezone.cpp).

    Future<> setTimezonePreference(QString preference);
    Future<> refreshSettings();
    QString vmTimezonePreferenceKey() const;
    void vmLoadLocalTimezonePreference();
    Future<> vmSaveLocalTimezonePreference(const OptionalText& zone);

    // The full refresh (tempi_vm_refresh.cpp).

    Future<> loadInitial();
    /// Ends after every load that it started. It fails when the workspaces cannot be read.
    Future<> refreshAll();

    // The figures (tempi_vm_data_load.cpp).

    /// Never fails: a failure becomes `errorMessage`.
    Future<> refreshDashboardData(TempiDashboardRefresh options = {});
    /// The top lists of the period, which the backend keeps per workspace: without one, it fails.
    Future<TempiVmTopListsData> vmLoadTopLists(TempiUserFilter userUids);

    // Snapshots, and the changes that outdate them (tempi_vm_caches.cpp).

    TempiDashboardSnapshot vmCaptureDashboardSnapshot() const;
    void vmRestoreDashboardSnapshot(const TempiDashboardSnapshot& snapshot);
    void vmRemoveDashboardSnapshot(const QString& key) { snapshotCache->remove(key); }
    void vmClearSelectedScopeMetrics();
    void vmClearWorkspaceScopedState();
    /// Reloads when the backend says that days of the period have changed.
    Future<> revalidateProductivityCaches();
    void invalidateTimelineAdjustmentCaches(const QList<QDate>& days);
    void invalidateFraudProductivityCaches(const TempiProductivityCacheChange& change, bool matchesScope);
    /// Reads that day's activity rows again. Failures reach the caller.
    Future<> refreshTimelineDayAfterMutation(QDate day);
    Future<> clearDashboardCachesAndRefresh();

    // Workspaces and members (tempi_vm_members.cpp).

    Future<> vmEnsureAccessibleWorkspacesLoaded(bool force = false);
    TempiMemberDirectoryScope vmMemberDirectoryScope() const;
    QList<TempiMemberProfile> memberDirectory() const;
    bool isLoadingMemberDirectory() const;
    /// The scope's members come from a read of the directory that ended well, or from none being allowed.
    bool hasReadMemberDirectory() const;
    Future<> vmRefreshMemberDirectory();
    /// The members that loads are limited to; none for no limit.
    Future<TempiUserFilter> vmResolveScopedUserUids();
    /// Never masked.
    QString displayNameForUser(const QString& userUid) const;

    // The control center (tempi_vm_control_center.cpp).

    /// Never fails.
    Future<> refreshControlCenterData(std::shared_ptr<TempiOverviewMetadataPhase> overviewMetadata = {});
    /// Whether the exports section, which shows `deskTimeExportRows`, is open.
    bool vmNeedsReportFacts() const { return needsReportFacts_; }
    void setVmNeedsReportFacts(bool needed);
    Future<> vmRefreshReportFacts();

    // The productive session, and the saves (tempi_vm_actions.cpp).

    Future<> refreshSessionStatus();
    Future<> activateProductiveSession();
    Future<> deactivateProductiveSession();
    Future<std::optional<TempiAgentAuthTicket>> issueAgentAuthTicket();
    /// Fails as the write failed, and the control center is then left as it is; once applied, the answer becomes
    /// the fraud settings and the control center is read again.
    Future<> saveFraudSettings(TempiFraudSettings changed);
    /// After a lost answer: reads the fraud settings again and, when they hold what was sent, takes them as the
    /// save's answer.
    Future<bool> fraudSettingsLanded(TempiFraudSettings sent);
    /// Settings that the backend has stored, kept through the read of the control center that follows.
    Future<> adoptFraudSettings(TempiFraudSettings saved);
    // Each answers whether the backend took the change.
    Future<bool> saveGroupProfile(TempiGroupProfile profile);
    Future<bool> saveMemberProfile(TempiMemberProfile profile);

    // Screenshots and presence. None of these fails (tempi_vm_live.cpp).

    void enableScreenshots();
    Future<> refreshScreenshots();
    Future<> toggleScreenshotHidden(TempiScreenshot screenshot);
    Future<> toggleIncludeHidden(bool include);
    Future<> setScreenshotDevicePlatform(OptionalText platform);
    Future<> refreshOnlineUsers();
    Future<OptionalText> getSignedUrl(const QString& path);
    Future<OptionalText> getAttendanceSignedUrl(const QString& path) { return getSignedUrl(path); }

private:
    // One run of each staged load, as an object whose methods are its steps.
    class Refresh;
    class DataLoad;
    class ControlCenterLoad;

    /// Teams of a workspace are resolved to their members here; only a plain group is the backend's to filter by.
    OptionalText backendGroupFilter() const;
    /// A team of the workspace is chosen, but the teams are not held: it would resolve to nobody.
    bool lacksFilteredTeam() const { return effectiveWorkspaceId() && effectiveGroupFilter() && groups.isEmpty(); }
    /// The test of a dashboard request, for a read that may outlive this object.
    TempiCurrentTest currentTestOf(const TempiVmRequest& request);
    /// Ends the wait for the figures with the dashboard's error.
    void showLoadFailure();

    void showPeriod();
    void vmLogAppOwnerWorkspaceSwitchIfNeeded() const;
    void vmPrepareDashboardScopeChange(TempiScopeChange change = {});
    void vmPrepareHistoryDayChange();
    bool restoreRememberedScope();
    void clearFigures();
    void clearActivity();
    void clearLiveData();
    void clearReportFacts();
    void vmStoreDashboardSnapshot(const QString& key);
    Future<> vmRevalidateDashboardHistory(TempiVmRequest request, QStringList userUids, bool refetchOnChange);
    Future<> vmRefreshAccessibleWorkspaces(bool force);
    bool vmWorkspaceSelectionChanged(const QList<TempiWorkspaceOption>& previousOptions,
                                     const OptionalText& previousId) const;
    Future<> vmAutoActivateProductiveSessionIfAllowed();
    Future<> refreshRuntimeStatus();
    Future<QList<TempiScreenshot>> fetchGallery(TempiCurrentTest isCurrent);
    Future<> loadOnlineUsers(TempiVmRequest request);

    bool needsReportFacts_ = true;
    /// The period's bounds as the scope keys write them. The overview asks for those keys hundreds of times in a frame,
    /// and writing an instant out is the dearest part of them.
    mutable Memo<DateRange, std::pair<QString, QString>> rangeTexts_;
    int endedOnlineUsersGeneration_ = 0;
    Generation refreshes_;
    std::shared_ptr<TempiOverviewMetadataPhase> metadataPhase_;
};

} // namespace tempi
