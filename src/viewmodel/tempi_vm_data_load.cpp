// The load of the period's figures, in three stages: the core figures, the top lists, then their icons.
#include "core/literals.h"
#include "core/log.h"
#include "core/workers.h"
#include "data/api/tempi_activity_api.h"
#include "data/api/tempi_dashboard_api.h"
#include "data/api/tempi_dashboard_rollups_api.h"
#include "data/api/tempi_icon_api.h"
#include "data/api/tempi_screenshots_api.h"
#include "data/tempi_team_directory.h"
#include "domain/zones/tempi_timezones.h"
#include "viewmodel/admin_tempiro_vm.h"
#include "viewmodel/tempi_dashboard_key.h"
#include "viewmodel/tempi_dashboard_scope.h"
#include "viewmodel/tempi_overview_demand.h"

namespace tempi {
namespace {

/// The answers of the core stage, before they are cut to the scope.
struct CoreRows {
    // Taken just before the reads start, and becomes `lastLoadedAt` at the commit, so the time
    // shown never claims rows newer than the request.
    Instant requestedAt;
    QList<TempiDailySummary> summaries;
    QList<TempiAttendanceRangeRow> attendance;
    QList<TempiAttendanceCheckin> checkins;
    QList<TempiAttendanceGalleryItem> gallery;
    QList<TempiInputSeriesPoint> inputSeries;
    // Empty when `readCore` does not ask for it; `commitCore` then passes the empty value on
    // beside the overview built from the rows.
    std::optional<TempiAdminOverview> overview;
};

/// A line for whoever measures the caches. The desktop program has no address, so its environment turns them on.
void vmDebugMetrics(const QString& text) {
    // Only the exact value `1` prints. The caller has built the text before this test, so keep the
    // arguments cheap.
    if (qEnvironmentVariable("tempi_debug_metrics") == u"1") debugLog(u"[TEMPI][CACHE] " + text);
}

} // namespace

/// Every wait is followed by `requireCurrent`, so a load that is no longer wanted ends there and writes nothing.
class AdminTempiroVm::DataLoad : public Shared {
public:
    // Constructing a load already takes a new generation, through the initializer of `request_`,
    // so build one only when it is to be run.
    DataLoad(std::shared_ptr<AdminTempiroVm> vm, TempiDashboardRefresh options, bool isRestart = false)
        : vm_(std::move(vm)), options_(options), isRestart_(isRestart) {}

    // `settle` turns a thrown failure into an outcome, and three ends follow: a current load
    // finishes, a stranded one restarts, and one replaced by a newer load leaves the flags to that
    // load.
    Future<> run() {
        vm_->overviewLifetime.track(request_.generation, vm_->compactPriority->enabled());
        // The loading flags and the first notification must not wait for the workspaces, so a key
        // is taken here and once more in `load`.
        takeKey();
        vm_->isLoading = true;
        // Raised only when no top lists are held yet, so a refresh over loaded lists does not mark
        // them as loading at its start.
        vm_->isLoadingActivity = !vm_->activityLoaded;
        vm_->errorMessage.reset();
        vm_->notifyListeners();

        const auto outcome = co_await settle(load());
        if (isCurrent()) {
            finish(outcome);
        } else if (isStranded()) {
            co_await restart();
        }
    }

private:
    bool isCurrent() const { return vm_->vmIsCurrentDashboardRequest(request_); }
    // The exception climbs to the nearest `settle`: the one in `run` for the core stage, the one
    // in `load` for the enrichment. Call it after each wait and before the next write to the view
    // model.
    void requireCurrent() const {
        if (!isCurrent()) throw TempiProductivityRequestSuperseded();
    }

    void takeKey() {
        request_.key = vm_->vmDashboardCacheKey();
        vm_->compactAdmission.begin(request_.generation, request_.key);
    }

    // Reads in the order the scope needs: workspaces, then snapshot, members, core rows, and last
    // the lists and icons. A failure up to the core commit fails the load; a later one is logged
    // and leaves the committed figures standing.
    Future<> load() {
        co_await vm_->vmEnsureAccessibleWorkspacesLoaded();
        // Loading the workspaces may have chosen a default one, which moves the scope. Without a
        // second key the load would go on under the scope it started with.
        takeKey();
        requireCurrent();
        if (!options_.forceNetwork && co_await answerFromSnapshot()) co_return;
        vmDebugMetrics(u"dashboard cache miss scope=" + scopeHash());

        // No value means that no cut by member applies, while an empty list means that nobody is
        // in scope. The two must stay apart up to `commitCore`.
        const TempiUserFilter resolved = co_await resolveMembers();
        requireCurrent();
        co_await vm_->vmRevalidateDashboardHistory(request_, resolved.value_or(QStringList()), false);
        requireCurrent();
        const CoreRows rows = co_await readCore(resolved);
        requireCurrent();
        // From here the work runs on copies: the lambda captures the rows and the members by
        // value, and the range is read before the pool takes over, so the pool never touches the
        // view model.
        const TempiUserFilter members = membersOf(rows, resolved);
        // A team's attendance merged with its check-ins and sorted is most of the commit's work: done in the pool.
        const QList<TempiAttendanceRecord> attendance = co_await inBackground(
            [rows, members, range = vm_->activeRange()] { return attendanceOf(rows, members, range); });
        requireCurrent();
        // Committed and published before the enrichment starts, so the figures do not wait for the
        // slower lists.
        commitCore(rows, members, attendance);

        // Settled apart from the core stage. If the lists fail, `load` still ends well and
        // `finish` lowers the activity flag that `enrich` did not reach. A superseded load logs
        // nothing.
        const auto enriched = co_await settle(enrich(members));
        if (!enriched.ok() && isCurrent())
            debugLog(u"[TEMPI][VM] dashboard enrichment error: " + enriched.failure().kind());
    }

    /// Shows the scope's snapshot if there is one. True when it is final, so that nothing needs reading.
    Future<bool> answerFromSnapshot() {
        // Hydrating is a wait, so the scope is checked before the snapshot is restored; otherwise
        // the figures of a scope already left could appear.
        const auto snapshot = co_await vm_->snapshotCache->hydrate(request_.key);
        requireCurrent();
        if (!snapshot) co_return false;
        // Shown at once even if it is not final: the caller then reads the network and commits
        // over it.
        vm_->vmRestoreDashboardSnapshot(*snapshot);
        vmDebugMetrics(u"dashboard cache hit scope=" + scopeHash());
        vm_->notifyListeners();

        const QDate end = vm_->activeRange().end;
        // Final only if the period ended before today and the snapshot is complete for this
        // timezone. On 14 May, a period ending on 14 May returns false and is read again; one
        // ending on 13 May can stand.
        if (end >= vm_->today() || !snapshot->isHistoricalComplete(end, vm_->effectiveTimezone())) co_return false;
        // Not awaited here, unlike the call in `load`: the snapshot is already on screen, and this
        // load does not depend on the answer.
        vm_->vmRevalidateDashboardHistory(request_, snapshot->scopedUserUids, true);
        if (!snapshot->hasActivitySnapshot) co_await vmRefreshCachedActivity(snapshot->scopedUserUids);
        co_return true;
    }

    /// A snapshot stored before its top lists had come gets them now, or stays as it is.
    Future<> vmRefreshCachedActivity(QStringList members) {
        // Settled, so a failed read does not turn a snapshot that is already displayed into an
        // error message.
        const auto lists = co_await settle(vm_->vmLoadTopLists(members));
        if (!lists.ok() || !isCurrent()) co_return;
        // Must come before the store, which saves the view model's present state; the other way
        // round the snapshot would again lack its lists.
        setActivity(lists.value());
        vm_->vmStoreDashboardSnapshot(request_.key);
        vm_->notifyListeners();
    }

    /// A directory or a team that is merely unread must not pass for one without members.
    Future<TempiUserFilter> resolveMembers() {
        // Goes first because `vmResolveScopedUserUids` looks the team up in `groups`. With the
        // team absent there, the candidates stay empty and the team would seem to have no members.
        if (vm_->lacksFilteredTeam()) {
            const auto teams =
                co_await tempiLoadWorkspaceTeamGroups(vm_->service->client(), *vm_->effectiveWorkspaceId());
            requireCurrent();
            vm_->groups = teams;
        }
        // A member filter is resolved without the directory, and with neither workspace nor team
        // there is no cut at all. Only the remaining cases depend on the directory.
        const bool needsDirectory =
            !vm_->effectiveUserFilter() && (vm_->effectiveWorkspaceId() || vm_->effectiveGroupFilter());
        // An empty directory is read when it is loading, has never settled, or failed and the load
        // is forced. One that settled empty is taken as it is, so a workspace without members is
        // not read at each load.
        if (needsDirectory && vm_->memberDirectory().isEmpty()) {
            const auto& loader = vm_->memberDirectoryLoader;
            const auto scope = vm_->vmMemberDirectoryScope();
            const bool retrying = options_.forceNetwork && loader->hasFailedFor(scope);
            if (retrying || loader->isLoadingFor(scope) || !loader->hasSettledFor(scope))
                co_await vm_->vmRefreshMemberDirectory();
            requireCurrent();
            // Without this throw the members would resolve to an empty list, and the commit would
            // show zeros as if they were real figures.
            if (loader->hasFailedFor(scope)) throw StateError(u"member_directory_unavailable"_s);
        }
        co_return co_await vm_->vmResolveScopedUserUids();
    }

    // `resolved` is taken by value because the coroutine outlives its waits. The filters and
    // bounds are copied before the first of them, so these reads share one scope.
    Future<CoreRows> readCore(TempiUserFilter resolved) {
        const auto api = vm_->api();
        const DateTime start = vm_->activeStart();
        const DateTime end = vm_->activeEndExclusive();
        const OptionalText workspace = vm_->effectiveWorkspaceId();
        const OptionalText team = vm_->backendGroupFilter();
        const OptionalText member = vm_->effectiveUserFilter();
        const TempiScreenshotsApi::PeriodQuery photos{start, end, member, resolved};
        // Asked only outside a workspace, and not for a view of oneself. One resolved member rules
        // it out; two members, or no cut at all, allow it.
        const bool wantsOverview = !vm_->isSelfOnly() && !workspace && !(resolved && resolved->size() == 1);

        const Instant requestedAt = now();
        const auto summaries = readSummaries(resolved);
        const auto attendance = TempiDashboardRepository::fetchAttendanceRange(
            api, {.start = start, .end = end, .groupId = team, .userUid = member, .workspaceId = workspace});
        const auto checkins = TempiScreenshotsRepository::fetchAttendanceCheckins(api, photos);
        const auto gallery = TempiScreenshotsRepository::fetchAttendanceGallery(api, photos);
        // The series cannot be cut to a workspace's members afterwards, so none is shown for them.
        const auto inputSeries = vm_->isWorkspaceWide()
                                     ? Future<QList<TempiInputSeriesPoint>>::ready()
                                     : TempiDashboardRepository::fetchInputSeries(
                                           api, {start, end, vm_->inputGrain, team, member, workspace});
        const auto overview = wantsOverview ? TempiDashboardRepository::fetchAdminOverview(api, {start, end, team})
                                            : Future<std::optional<TempiAdminOverview>>::ready();
        // The other reads have been called by now and need not wait for the summaries. Awaiting
        // these first makes their failure the one reported if several reads fail.
        co_await summaries;
        co_await all(attendance, checkins, gallery, inputSeries, overview);
        co_return CoreRows{requestedAt,      summaries.result(),   attendance.result(), checkins.result(),
                           gallery.result(), inputSeries.result(), overview.result()};
    }

    // The priority step is a wait, so the scope is checked before the filters are read from the
    // view model. The fetch also receives the test itself and can consult it while it runs.
    Future<QList<TempiDailySummary>> readSummaries(TempiUserFilter resolved) {
        const TempiCurrentTest current = vm_->currentTestOf(request_);
        co_await tempiPrioritizeOverviewDaily(vm_, current);
        requireCurrent();
        co_return co_await TempiDashboardRepository::fetchDailySummaries(
            vm_->api(), {.start = vm_->activeStart(),
                         .end = tempiDayEnd(vm_->activeRange().end),
                         .timezone = vm_->effectiveTimezone(),
                         .userUids = resolved,
                         .workspaceId = vm_->effectiveWorkspaceId(),
                         .userUid = vm_->effectiveUserFilter(),
                         .groupId = vm_->backendGroupFilter(),
                         .expectedProductivityPolicyFingerprint = vm_->toleranceFingerprint(),
                         .isCurrent = current});
    }

    // Decided after the reads because both rules look at the returned rows as well as at the
    // resolved list.
    TempiUserFilter membersOf(const CoreRows& rows, const TempiUserFilter& resolved) const {
        if (vm_->isWorkspaceWide()) return vmWorkspaceScopedUserUids(rows.summaries, resolved);
        return vmFallbackScopeUserUids({.attendance = rows.attendance,
                                        .summaries = rows.summaries,
                                        .resolved = resolved,
                                        .member = vm_->effectiveUserFilter(),
                                        .restrictedToTeam = vm_->effectiveGroupFilter().has_value()});
    }

    /// The backend also answers with the day that the period's closing midnight begins.
    static QList<TempiAttendanceRecord> attendanceOf(const CoreRows& rows, const TempiUserFilter& members,
                                                     DateRange range) {
        // Attendance is cut to the members before the merge, then rows outside the period go. For
        // 3 to 9 March, a row dated 10 March is removed. Static, since it runs in the pool.
        auto records = vmMergeAttendanceRecords(tempiRowsOfMembers(rows.attendance, members), rows.checkins);
        records.removeIf([range](const auto& record) { return !range.contains(record.day); });
        return records;
    }

    // Contains no wait, so the scope cannot change between the caller's check and the last
    // assignment. The overview is built from the same cut rows that are stored, which keeps totals
    // and tables in agreement.
    void commitCore(const CoreRows& rows, const TempiUserFilter& members,
                    const QList<TempiAttendanceRecord>& attendance) {
        const TempiPeriodRows period{.range = vm_->activeRange(),
                                     .summaries = tempiRowsOfMembers(rows.summaries, members),
                                     .attendanceRecords = attendance,
                                     .scopedUserUids = members.value_or(QStringList()),
                                     .onlineUsers = vm_->onlineUsers};
        // The lists held so far belong to the previous commit and would otherwise stand beside the
        // new figures until `enrich` replaces them.
        vm_->clearActivity();
        vm_->lastLoadedAt = rows.requestedAt;
        // The missing cut becomes an empty list here. `loadOnlineUsers` therefore uses this field
        // only when it is not empty.
        vm_->scopedUserUids = period.scopedUserUids;
        vm_->dailySummaries = period.summaries;
        vm_->productivityRows = vmProductivityRowsFromSummaries(period.summaries);
        vm_->attendanceRecords = period.attendanceRecords;
        vm_->attendanceGallery = tempiRowsOfMembers(rows.gallery, members);
        vm_->inputSeries = rows.inputSeries;
        vm_->overview = vmCanonicalOverview(vmBuildOverviewFromLocalData(period), rows.overview, period.onlineUsers);
        vm_->hasDashboardData = true;
        vm_->isLoading = false;
        vm_->errorMessage.reset();
        publish(u"dashboard core commit scope="_s);
    }

    // Publishes twice, so lists that have arrived are stored and shown even if the icons are slow.
    // An icon failure keeps the previous catalog and is only logged.
    Future<> enrich(TempiUserFilter members) {
        const auto lists = co_await vm_->vmLoadTopLists(members);
        requireCurrent();
        setActivity(lists);
        vm_->isLoadingActivity = false;
        publish(u"dashboard activity commit scope="_s);

        const auto icons = co_await settle(TempiIconRepository::fetchAppIconsCatalog(vm_->api()));
        requireCurrent();
        if (icons.ok())
            vm_->iconCatalog = TempiIconCatalogEntry::indexByKeys(icons.value());
        else
            debugLog(u"[TEMPI][VM] icon catalog enrichment error: " + icons.failure().kind());
        publish(u"dashboard icon enrichment commit scope="_s);
    }

    void setActivity(const TempiVmTopListsData& lists) {
        vm_->topApps = lists.apps;
        vm_->topDomains = lists.domains;
        vm_->topUrls = lists.urls;
        vm_->activityRows = lists.recentRows;
        vm_->activityLoaded = true;
    }

    QString scopeHash() const { return vmDashboardScopeHash(request_.key); }

    /// Stores the state as the scope's snapshot, and tells the views.
    void publish(const QString& stage) {
        vm_->vmStoreDashboardSnapshot(request_.key);
        vmDebugMetrics(stage + scopeHash());
        vm_->notifyListeners();
    }

    void finish(const Settled<void>& outcome) {
        if (!outcome.ok()) {
            logFailure(u"[TEMPI][VM] refreshDashboardData"_s, outcome.failure());
            vm_->showLoadFailure();
        } else if (vm_->isLoading || vm_->isLoadingActivity) {
            // Reached after a final snapshot, which returns before the commit lowers the flags, or
            // after a failed enrichment.
            vm_->isLoading = vm_->isLoadingActivity = false;
            vm_->notifyListeners();
        }
    }

    /// The key changed under this load, the page still waits, and nobody else is about to load.
    bool isStranded() const {
        // An equal generation means that no newer load was started. `isPreparing` covers
        // `applyFilters`, which will start its own load once the online users are read; restarting
        // here too would load twice.
        const auto& lifetime = vm_->overviewLifetime;
        return !vm_->isDisposed && request_.generation == vm_->dashboardGeneration &&
               lifetime.isCurrent(request_.generation) && !lifetime.isPreparing() &&
               (vm_->isLoading || vm_->isLoadingActivity);
    }

    /// Once only: a refused read itself changes the key, and would be repeated without end.
    Future<> restart() {
        // The new load takes the next generation and the present key, but not the options of the
        // first. If it is stranded as well, the failure is shown, which ends the waiting.
        if (!isRestart_) return std::make_shared<DataLoad>(vm_, TempiDashboardRefresh(), true)->run();
        vm_->showLoadFailure();
        return Future<>::ready();
    }

    const std::shared_ptr<AdminTempiroVm> vm_;
    const TempiDashboardRefresh options_;
    const bool isRestart_;
    // Declared after `vm_` because its initializer reads it, and members are initialized in order
    // of declaration. The key stays unset until `takeKey`.
    TempiVmRequest request_{.generation = ++vm_->dashboardGeneration};
};

Future<> AdminTempiroVm::refreshDashboardData(TempiDashboardRefresh options) {
    if (isDisposed) return Future<>::ready();
    return std::make_shared<DataLoad>(self<AdminTempiroVm>(), options)->run();
}

Future<TempiVmTopListsData> AdminTempiroVm::vmLoadTopLists(TempiUserFilter userUids) {
    const OptionalText workspaceId = effectiveWorkspaceId();
    // Thrown into the `settle` of the caller: without a workspace the core figures stay and only
    // the lists are absent.
    if (!workspaceId) throw FormatError(u"Missing cached activity workspace."_s);
    co_return co_await TempiActivityRepository::fetchCachedActivitySnapshot(api(), {.start = activeStart(),
                                                                                    .end = activeEndExclusive(),
                                                                                    .timezone = effectiveTimezone(),
                                                                                    .userUids = userUids,
                                                                                    .workspaceId = workspaceId});
}

// Leaves the figures as they are and lowers both flags, so the page stops waiting and shows the
// message over what it had.
void AdminTempiroVm::showLoadFailure() {
    isLoading = isLoadingActivity = false;
    errorMessage = u"Impossible de charger le tableau de bord Tempi."_s;
    notifyListeners();
}

} // namespace tempi
