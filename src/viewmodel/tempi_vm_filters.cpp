// Every choice takes the same steps: store it, put the new scope on screen, notify, and start the loads it needs.
#include "data/api/tempi_workspace_api.h"
#include "data/buckets/tempi_five_minute_bucket_cache.h"
#include "viewmodel/admin_tempiro_vm.h"
#include "viewmodel/tempi_member_rules.h"

namespace tempi {

Future<> AdminTempiroVm::setSelectedWorkspaceId(OptionalText workspaceId) {
    // Compared with the workspace in effect, not with the stored choice, so picking the one
    // already shown empties no cache.
    if (cleaned(workspaceId) == effectiveWorkspaceId()) co_return;
    selectedWorkspaceId = cleaned(workspaceId);
    // Placed after the assignment because it looks at the selected option, which has to be the new
    // one.
    vmLogAppOwnerWorkspaceSwitchIfNeeded();
    memberFilter.clear();
    groupFilter.clear();
    fraudMemberUid.reset();
    vmClearWorkspaceScopedState();
    snapshotCache->clear();
    TempiFiveMinuteBucketCache::clear();
    notifyListeners();
    co_await refreshAll();
}

void AdminTempiroVm::vmLogAppOwnerWorkspaceSwitchIfNeeded() const {
    const auto option = selectedWorkspaceOption();
    // Logged only for a workspace that is not the user's current one, opened with support access.
    // The switch neither waits for the log nor fails with it.
    if (option && !option->isCurrent && hasAppOwnerSupportAccess())
        TempiWorkspaceRepository::logAppOwnerWorkspaceSwitch(api(), option->workspaceId).ignoreFailure();
}

Future<> AdminTempiroVm::applyFilters(QString teamId, QString memberUid) {
    if (groupFilter == teamId.trimmed() && memberFilter == memberUid.trimmed()) co_return;
    groupFilter = teamId.trimmed();
    memberFilter = memberUid.trimmed();
    // A member absent from the directory keeps a profile already held for the same uid; the
    // profile of anyone else is dropped.
    if (const auto member = tempiFindMember(memberDirectory(), memberFilter))
        selectedMemberProfile = member;
    else if (selectedMemberProfile && selectedMemberProfile->userUid != memberFilter)
        selectedMemberProfile.reset();
    vmPrepareDashboardScopeChange();
    notifyListeners();

    vmRefreshReportFacts();
    // Started before the wait for the online users so that both run side by side, and awaited at
    // the end with the figures.
    const auto gallery = screenshotsEnabled ? refreshScreenshots() : Future<>::ready();
    {
        // The overview counts who is online, so the figures come after.
        const auto preparation = overviewLifetime.beginPreparation();
        // While `preparation` lives, an outdated load does not restart itself. The block ends it
        // before the new load starts, which may then restart if it is stranded.
        co_await refreshOnlineUsers();
    }
    co_await all(refreshDashboardData(), gallery);
}

void AdminTempiroVm::setPreset(TempiDatePreset period) {
    if (period == preset) return;
    preset = period;
    showPeriod();
}

void AdminTempiroVm::setCustomRange(DateRange range) {
    preset = TempiDatePreset::custom;
    customRange = range;
    // A hand-picked range must not pass for a stepped one: `shiftActivePeriod` tells them apart by
    // comparing the active range with this field.
    shiftedRange.reset();
    showPeriod();
}

void AdminTempiroVm::shiftActivePeriod(int direction) {
    const DateRange range = activeRange();
    const auto next = tempiShiftPeriod({preset, range, range == shiftedRange}, direction, today());
    // No next period means that the step is refused, and nothing is changed or loaded.
    if (!next) return;
    preset = next->preset;
    customRange = next->range;
    shiftedRange = next->steppedByDays ? customRange : std::nullopt;
    showPeriod();
}

void AdminTempiroVm::showPeriod() {
    vmPrepareDashboardScopeChange({.preserveMembersOnMiss = true});
    notifyListeners();
    refreshAll();
}

void AdminTempiroVm::selectHistoryDay(QDate day) {
    preset = TempiDatePreset::custom;
    customRange = DateRange{day, day};
    vmPrepareHistoryDayChange();
    notifyListeners();
    // Only the figures are loaded again, not everything as in `showPeriod`.
    refreshDashboardData();
}

void AdminTempiroVm::setInputGrain(TempiAnalyticsGrain grain) {
    if (grain == inputGrain) return;
    inputGrain = grain;
    vmPrepareDashboardScopeChange({.inputOnlyOnMiss = true});
    notifyListeners();
    refreshDashboardData();
}

} // namespace tempi
