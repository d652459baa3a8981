/*
 * Turns the view model's section, filters and members into decisions on which overview reads may
 * run and in what order. The selected section defers the figures or enables the compact priority.
 * The filters give the target members, these give the compact request, and the request with the
 * viewer's state gives the lease key. The daily reads wait on that key, which is computed anew
 * after each wait because the filters may have changed meanwhile.
 */
#include "viewmodel/tempi_overview_demand.h"

#include "access/tempi_access_caches.h"
#include "core/process_wide.h"

namespace tempi {
namespace {

auto viewerOf(const AdminTempiroVm& vm) {
    const OptionalText workspaceId = vm.effectiveWorkspaceId();
    return std::tuple(vm.actorUid(), workspaceId, TempiScopedAccessCacheRevision::currentFor(workspaceId));
}

Future<> resumeMetrics(std::shared_ptr<AdminTempiroVm> vm, TempiCurrentTest resume) {
    // Taken before the suspension and compared after it, so that a change of user, workspace or
    // access revision in between stops the refresh. A load already being prepared makes it
    // needless.
    const auto viewer = viewerOf(*vm);
    // The section is chosen while views are being built, which is no time to notify them.
    co_await Future<>::ready();
    if (!vm->isDisposed && resume() && TempiDashboardMetricDemand::needed(*vm) && viewer == viewerOf(*vm) &&
        !vm->overviewLifetime.isPreparing())
        co_await vm->refreshAll();
}

bool membersAreKnown(const AdminTempiroVm& vm) {
    return vm.hasCurrentOverviewTargets() || vm.hasDashboardData;
}

bool compactReadGoesFirst(const AdminTempiroVm& vm, const TempiCompactPeriodRequest& request) {
    // A period whose end equals its start does not go first: 3 May to 3 May lets the daily read
    // start at once, 3 May to 4 May makes it wait.
    return vm.compactPriority->enabled() && request.end > request.start && tempiCompactReadPossible(vm, request);
}

/// The members stay, so that the compact card keeps its request and shows the refusal.
void dropDeniedFigures(AdminTempiroVm& vm) {
    // Members and the loading flag are saved here and put back after the clear. The scope key is
    // filled in before the clear too, so that its condition sees hasDashboardData as it was when
    // the refusal came.
    const QStringList members = vm.scopedUserUids;
    const bool wasLoadingOnlineUsers = vm.isLoadingOnlineUsers;
    if (!vm.overviewTargetsScopeKey && vm.hasDashboardData) vm.overviewTargetsScopeKey = vm.vmControlCenterScopeKey();
    vm.snapshotCache->clear();
    vm.vmClearSelectedScopeMetrics();
    vm.scopedUserUids = members;
    vm.isLoadingOnlineUsers = wasLoadingOnlineUsers;
}

} // namespace

void TempiDashboardMetricDemand::select(AdminTempiroVm& vm, TempiUnifiedSection section, TempiCurrentTest resume) {
    // Read before metricsDeferred changes, since only a move from deferred to needed starts a
    // refresh. Going from planning to sanctions, or between two sections that both need figures,
    // starts none.
    const bool wasNeeded = needed(vm);
    vm.metricsDeferred = section == TempiUnifiedSection::planning || section == TempiUnifiedSection::sanctions;
    vm.compactPriority->setEnabled(section == TempiUnifiedSection::overview && !vm.isDisposed);
    if (needed(vm) && !wasNeeded && resume) resumeMetrics(vm.self<AdminTempiroVm>(), std::move(resume));
}

QStringList tempiOverviewTargetUserUids(const AdminTempiroVm& vm) {
    // Several views of the overview ask at each of its builds, and the filters seldom change in between: a large
    // team's members are sorted and made distinct once for each change.
    struct Last {
        std::optional<TempiTimelineFilters> filters;
        QStringList targets;
    };
    Last& last = processWide<Last>();
    TempiTimelineFilters filters = tempiOverviewFilters(vm);
    // One entry serves the whole process, so view models with different filters replace each
    // other's list but still get their own. The filters are moved in last, after the targets have
    // been computed from them.
    if (last.filters != filters) {
        last.targets = tempiPlatformTimelineTargetUserUids(filters);
        last.filters = std::move(filters);
    }
    return last.targets;
}

TempiTimelineFilters tempiOverviewFilters(const AdminTempiroVm& vm) {
    return {.teamFilter = vm.effectiveGroupFilter(),
            .memberFilter = vm.effectiveUserFilter(),
            .signedInUserUid = vm.actorUid(),
            .teamFilterApplies = membersAreKnown(vm),
            .scopedUserUids = vm.scopedUserUids,
            .selfOnly = vm.selfOnly};
}

bool tempiOverviewHasTargets(const AdminTempiroVm& vm) {
    // A viewer limited to their own data, or a chosen member, is a target even before the members
    // in scope are known.
    return vm.selfOnly || vm.effectiveUserFilter() || (membersAreKnown(vm) && !vm.scopedUserUids.isEmpty());
}

bool tempiOverviewLacksPolicy(const AdminTempiroVm& vm) {
    return !vm.runtimePolicy && !vm.isLoading && !vm.isLoadingControlCenter;
}

bool tempiCompactReadPossible(const AdminTempiroVm& vm, const TempiCompactPeriodRequest& request) {
    return tempiOverviewHasTargets(vm) && vm.actorUid() && request.supported() && nonEmpty(vm.toleranceFingerprint()) &&
           request.start <= vm.today();
}

TempiCompactPeriodRequest tempiOverviewCompactRequest(const AdminTempiroVm& vm) {
    const QStringList members = tempiOverviewTargetUserUids(vm);
    const DateRange range = vm.activeRange();
    return {trimmed(vm.selectedWorkspaceId),          members, range.start, range.end, vm.effectiveTimezone(),
            tempiAgentPlatformName(vm.platformFilter)};
}

QString tempiOverviewCompactKey(const AdminTempiroVm& vm, const TempiCompactPeriodRequest& request) {
    // The filters are part of the key beside the request's members, so the same members reached
    // through another filter get another lease. A new tolerance fingerprint or cache revision also
    // changes the key, which ends a wait on the old one.
    return Json(JsonArray{vm.actorUid(), request.params(), vm.effectiveUserFilter(), vm.effectiveGroupFilter(),
                          vm.selfOnly, vm.isAppOwnerSupportWorkspaceSelected(), vm.toleranceFingerprint(),
                          vm.productivityCacheRevision})
        .dump();
}

Future<> tempiPrioritizeOverviewDaily(std::shared_ptr<AdminTempiroVm> vm, TempiCurrentTest isCurrent) {
    const auto keyNow = [vm] { return tempiOverviewCompactKey(*vm, tempiOverviewCompactRequest(*vm)); };
    while (compactReadGoesFirst(*vm, tempiOverviewCompactRequest(*vm))) {
        const QString key = keyNow();
        // The test given to wait also fails when the key changes, so a superseded wait can mean
        // two things. settle holds the failure back until they are told apart: a caller that is no
        // longer current stops here, while a changed key starts another pass.
        const auto outcome =
            co_await settle(vm->compactPriority->wait(key, [=] { return isCurrent() && keyNow() == key; }));
        tempiRequireCurrent(isCurrent);
        // Choosing another platform changes the compact read but not the figures, which then wait for the new read.
        if (keyNow() != key) continue;
        // No outcome, which means that the overview was left, also lets the daily read proceed, as
        // do certified and fallback.
        if (outcome.value() != TempiOverviewCompactOutcome::denied) co_return;
        dropDeniedFigures(*vm);
        throw TempiCompactPeriodDenied();
    }
}

Future<> tempiRefreshOverviewStatus(AdminTempiroVm& vm) {
    // A read of the online users that is already running is not waited for; the result then
    // depends on the session status alone.
    const auto presence = vm.isLoadingOnlineUsers ? Future<>::ready() : vm.refreshOnlineUsers();
    return all(presence, vm.refreshSessionStatus());
}

} // namespace tempi
