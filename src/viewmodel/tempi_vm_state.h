// Everything that the dashboard shows, and the choices that it is shown for. Panels read these fields directly.
#pragma once

#include "data/compact/tempi_compact_period_reader.h"
#include "data/tempi_api.h"
#include "domain/activity/tempi_agent_platform.h"
#include "domain/activity/tempi_export_row.h"
#include "domain/activity/tempi_online_user.h"
#include "domain/fraud/tempi_fraud_rows.h"
#include "domain/fraud/tempi_fraud_settings.h"
#include "domain/policy/tempi_agent_app_version.h"
#include "domain/policy/tempi_agent_status.h"
#include "domain/policy/tempi_runtime_policy.h"
#include "viewmodel/page_cache/tempi_scoped_read_cache.h"
#include "viewmodel/tempi_dashboard_snapshot_cache.h"
#include "viewmodel/tempi_date_presets.h"
#include "viewmodel/tempi_member_directory.h"
#include "viewmodel/tempi_overview_compact.h"
#include "viewmodel/tempi_screenshot_load_controller.h"
#include "viewmodel/tempi_signed_url_cache.h"

namespace tempi {

using TempiActivityCache = TempiScopedReadCache<TempiActivitySnapshot>;

/// What the page decides when it builds its view model.
struct TempiVmSetup {
    std::shared_ptr<TempiService> service;
    /// The signed-in user, when they may see nobody else.
    OptionalText selfScopeUserUid;
    OptionalText principalOwnerUid;
    bool selfOnly = false;
    bool screenshotsEnabled = false;
};

struct TempiVmState : TempiVmSetup {
    explicit TempiVmState(TempiVmSetup setup) : TempiVmSetup(std::move(setup)) {}

    bool isDisposed = false;

    // The user's choices. An empty filter is no filter.
    OptionalText selectedWorkspaceId;
    QString groupFilter;
    QString memberFilter;
    TempiDatePreset preset = TempiDatePreset::today;
    std::optional<DateRange> customRange;
    /// The range that the last step in days left.
    std::optional<DateRange> shiftedRange;
    OptionalText localTimezonePreference;
    /// The zone preference is stored per user under this, a dot and their id.
    static constexpr QStringView timezonePreferenceKeyPrefix = u"tempi.timezone";
    TempiAnalyticsGrain inputGrain = TempiAnalyticsGrain::hour;
    TempiAgentPlatformFilter platformFilter = TempiAgentPlatformFilter::all;
    bool includeHiddenScreenshots = false;
    OptionalText screenshotPlatform;

    // The figures of the period.
    bool isLoading = true;
    /// The figures belong to the current scope.
    bool hasDashboardData = false;
    OptionalText errorMessage;
    std::optional<Instant> lastLoadedAt;
    QStringList scopedUserUids;
    QList<TempiDailySummary> dailySummaries;
    QList<TempiProductivityRow> productivityRows;
    QList<TempiAttendanceRecord> attendanceRecords;
    QList<TempiAttendanceGalleryItem> attendanceGallery;
    QList<TempiInputSeriesPoint> inputSeries;
    TempiAdminOverview overview;

    // What the members did, which arrives after the figures.
    bool isLoadingActivity = true;
    bool activityLoaded = false;
    QList<TempiTopEntry> topApps;
    QList<TempiTopEntry> topDomains;
    QList<TempiTopEntry> topUrls;
    QList<TempiActivityRow> activityRows;
    TempiIconCatalog iconCatalog;

    bool isLoadingOnlineUsers = true;
    bool onlineUsersLoaded = false;
    QList<TempiOnlineUser> onlineUsers;

    bool isLoadingScreenshots = false;
    OptionalText screenshotsError;
    QList<TempiScreenshot> screenshots;
    /// The scope whose read `screenshots` and `screenshotsError` tell, none before the first.
    OptionalText screenshotsScopeKey;

    // The control center: what describes the workspace and the signed-in user.
    bool isLoadingControlCenter = false;
    QList<TempiWorkspaceOption> workspaceOptions;
    QList<TempiGroupProfile> groups;
    std::optional<TempiMemberProfile> selectedMemberProfile;
    std::optional<TempiSettings> settings;
    std::optional<TempiRuntimePolicy> runtimePolicy;
    std::optional<TempiRuntimeStatus> runtimeStatus;
    std::optional<TempiProductivitySessionStatus> productivitySessionStatus;
    /// The last read of the status failed or brought something else, so that whether a session runs is unknown.
    bool productivitySessionStatusUnreadable = false;
    /// Also set by closing the session, which is then never opened unasked.
    bool autoActivationAttempted = false;
    std::optional<TempiAgentAuthTicket> agentAuthTicket;
    std::optional<TempiAgentAppVersion> agentAppVersion;
    /// A new object for each reading or save, so that a form can tell that it was read again.
    std::shared_ptr<const TempiFraudSettings> fraudSettings;
    QList<TempiLowConfidenceBucket> lowConfidenceBuckets;
    QList<TempiLowConfidenceMinute> lowConfidenceMinutes;
    QList<TempiFraudOverviewRow> fraudOverviewRows;
    OptionalText fraudMemberUid;
    QList<TempiDeskTimeExportRow> deskTimeExportRows;
    /// The last read of `deskTimeExportRows` failed: they are unknown, not empty.
    bool deskTimeExportFailed = false;
    /// The control-center scope for which `scopedUserUids` were last published ahead of the figures.
    OptionalText overviewTargetsScopeKey;

    // Raising a generation drops the running load of that kind.
    int dashboardGeneration = 0;
    int controlCenterGeneration = 0;
    int onlineUsersGeneration = 0;
    int reportFactsGeneration = 0;
    /// Rises when cached productivity figures turn out to have changed. The timelines' keys hold it.
    int productivityCacheRevision = 0;

    /// The section shown needs no figures. See TempiDashboardMetricDemand.
    bool metricsDeferred = false;
    TempiOverviewRequestLifetime overviewLifetime;
    TempiOverviewCompactAdmission compactAdmission;

    template <class T>
    using Owned = const std::shared_ptr<T>;
    Owned<TempiOverviewCompactPriority> compactPriority = std::make_shared<TempiOverviewCompactPriority>();
    Owned<TempiCompactPeriodReader> compactReader = std::make_shared<TempiCompactPeriodReader>();
    Owned<TempiDashboardSnapshotCache> snapshotCache = std::make_shared<TempiDashboardSnapshotCache>();
    Owned<TempiSignedUrlCache> signedUrlCache = std::make_shared<TempiSignedUrlCache>();
    Owned<TempiMemberDirectoryLoader> memberDirectoryLoader = std::make_shared<TempiMemberDirectoryLoader>();
    Owned<TempiScreenshotLoadController> screenshotLoadController = std::make_shared<TempiScreenshotLoadController>();
    /// One snapshot for each scope, shared by the four application sections.
    Owned<TempiActivityCache> activityCache = std::make_shared<TempiActivityCache>();
};

} // namespace tempi
