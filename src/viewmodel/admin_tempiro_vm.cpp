/*
 * Derives what a dashboard is about, from workspace and member to zone and period, anew on each
 * read of the stored choices. The derived values go into text keys; those for screenshots and
 * online users extend the control center's. A load carries a key and a generation, and the tests
 * here compare both with the present ones, so a changed choice outdates a running load without a
 * word to it.
 */
#include "viewmodel/admin_tempiro_vm.h"

#include "access/tempi_access_caches.h"
#include "core/literals.h"
#include "domain/zones/tempi_timezones.h"
#include "viewmodel/tempi_dashboard_key.h"
#include "viewmodel/tempi_member_rules.h"

#include <algorithm>

namespace tempi {

void AdminTempiroVm::notifyListeners() const {
    if (!isDisposed) Notifier::notifyListeners();
}

void AdminTempiroVm::dispose() {
    // Set before the rest, so that whatever the steps below wake up finds its request outdated and
    // notifies nobody.
    isDisposed = true;
    if (metadataPhase_) metadataPhase_->cancel();
    // A load that waits for the compact card would otherwise wait, and hold this object, for ever.
    compactPriority->setEnabled(false);
    memberDirectoryLoader->invalidate();
    screenshotLoadController->dispose();
}

// The self-only choice counts only without a workspace, and then drops the group; once a workspace
// is chosen the group applies again.
OptionalText AdminTempiroVm::effectiveGroupFilter() const {
    return selfOnly && !effectiveWorkspaceId() ? std::nullopt : cleaned(groupFilter);
}

OptionalText AdminTempiroVm::backendGroupFilter() const {
    return effectiveWorkspaceId() ? std::nullopt : effectiveGroupFilter();
}

// A member filter makes this true even within a workspace, while the self-only choice alone does
// not.
bool AdminTempiroVm::isSelfOnly() const {
    return (selfOnly && !effectiveWorkspaceId()) || effectiveUserFilter();
}

std::optional<TempiWorkspaceOption> AdminTempiroVm::selectedWorkspaceOption() const {
    const OptionalText id = effectiveWorkspaceId();
    for (const auto& option : workspaceOptions)
        if (option.workspaceId == id) return option;
    // Also the answer when the chosen id is not among the options, as while these are still empty.
    return {};
}

OptionalText AdminTempiroVm::selectedWorkspaceName() const {
    const auto option = selectedWorkspaceOption();
    return option ? OptionalText(option->displayName) : std::nullopt;
}

bool AdminTempiroVm::isAppOwnerSupportWorkspaceSelected() const {
    const auto option = selectedWorkspaceOption();
    return option && option->isSupportMode();
}

bool AdminTempiroVm::hasAppOwnerSupportAccess() const {
    return std::ranges::any_of(workspaceOptions, &TempiWorkspaceOption::isSupportMode);
}

// The local choice wins over the stored settings, and both over the zone of the member shown. The
// selected profile stands in when no member is filtered or the directory lacks them; with no
// member at all the automatic zone is left.
QString AdminTempiroVm::timezonePreference() const {
    if (const auto chosen = firstCleaned({localTimezonePreference, settings ? settings->timezone : std::nullopt}))
        return tempiNormalizeTimezone(chosen);
    const auto userUid = effectiveUserFilter();
    auto member = userUid ? tempiFindMember(memberDirectory(), *userUid) : std::nullopt;
    if (!member) member = selectedMemberProfile;
    return member ? tempiNormalizeTimezone(member->timezone) : kTempiAutoTimezone;
}

QString AdminTempiroVm::effectiveTimezone() const {
    return tempiResolveTimezone(timezonePreference());
}

// The day depends on the zone, so a change of zone can move the preset periods and every key that
// holds their bounds.
QDate AdminTempiroVm::today() const {
    return tempiTodayForTimezone(effectiveTimezone());
}

OptionalText AdminTempiroVm::toleranceFingerprint() const {
    return runtimePolicy ? OptionalText(runtimePolicy->productivityToleranceFingerprint()) : std::nullopt;
}

DateRange AdminTempiroVm::activeRange() const {
    // A custom preset without a range falls through to the preset's own period.
    return preset == TempiDatePreset::custom && customRange ? *customRange : vmRangeForPreset(preset);
}

bool AdminTempiroVm::canGoToNextPeriod() const {
    // The end is the last day included: if today is the 10th, a period ending on the 9th can move
    // on, one ending on the 10th cannot.
    return preset != TempiDatePreset::all && activeRange().end < today();
}

// The tolerance fingerprint and the access revision are not choices of the user, so a request can
// become outdated without one, as when the runtime policy arrives.
QString AdminTempiroVm::vmDashboardCacheKey() const {
    return TempiDashboardKey{.actorUid = actorUid(),
                             .timezonePreference = timezonePreference(),
                             .timezone = effectiveTimezone(),
                             .range = activeRange(),
                             .memberUid = effectiveUserFilter(),
                             .teamId = effectiveGroupFilter(),
                             .workspaceId = effectiveWorkspaceId(),
                             .workspace = selectedWorkspaceOption(),
                             .toleranceFingerprint = toleranceFingerprint(),
                             .grain = inputGrain,
                             .selfOnly = selfOnly,
                             .accessRevision = TempiScopedAccessCacheRevision::currentFor(effectiveWorkspaceId())}
        .text();
}

// Each part has a fixed place and a word for its absence, so a missing member cannot be taken for
// a missing group. Without workspace, member, group or local zone, and with self-only on, the key
// reads: directory identity|self|team|all-groups|start|end|auto-timezone|self.
QString AdminTempiroVm::vmControlCenterScopeKey() const {
    const DateRange range = activeRange();
    const auto& [start, end] =
        rangeTexts_.get(range, [&] { return std::pair(tempiRangeStartText(range), tempiRangeEndText(range)); });
    return QStringList{vmMemberDirectoryScope().identity(),
                       effectiveWorkspaceId().value_or(u"self"_s),
                       effectiveUserFilter().value_or(u"team"_s),
                       effectiveGroupFilter().value_or(u"all-groups"_s),
                       start,
                       end,
                       cleaned(localTimezonePreference).value_or(u"auto-timezone"_s),
                       selfOnly ? u"self"_s : u"workspace"_s}
        .join(u'|');
}

QString AdminTempiroVm::vmScreenshotsScopeKey() const {
    return vmControlCenterScopeKey() + u"|hidden=" + tempiFlagText(includeHiddenScreenshots) + u"|platform=" +
           screenshotPlatform.value_or(u"all"_s);
}

// Turning screenshots on or off changes this key, and so outdates a running read of the online
// users.
QString AdminTempiroVm::vmOnlineUsersScopeKey() const {
    return vmControlCenterScopeKey() + u"|screenshots=" + tempiFlagText(screenshotsEnabled);
}

bool AdminTempiroVm::vmIsCurrentDashboardRequest(const TempiVmRequest& request) const {
    return !isDisposed && overviewLifetime.isCurrent(request.generation) && request.generation == dashboardGeneration &&
           request.key == vmDashboardCacheKey();
}

bool AdminTempiroVm::vmIsCurrentControlCenterRequest(const TempiVmRequest& request) const {
    // The key alone is not enough: if the member is changed and changed back while load 4 runs,
    // the key matches again, but a load 5 started meanwhile must win.
    return !isDisposed && request.generation == controlCenterGeneration && request.key == vmControlCenterScopeKey();
}

bool AdminTempiroVm::vmIsCurrentOnlineUsersRequest(const TempiVmRequest& request) const {
    return !isDisposed && request.generation == onlineUsersGeneration && request.key == vmOnlineUsersScopeKey();
}

TempiCurrentTest AdminTempiroVm::currentTestOf(const TempiVmRequest& request) {
    // The weak pointer lets a waiting read hold the test without keeping the view model alive;
    // once that is gone, the answer is false.
    return [weak = std::weak_ptr(self<AdminTempiroVm>()), request] {
        const auto vm = weak.lock();
        return vm && vm->vmIsCurrentDashboardRequest(request);
    };
}

TempiTeamSummary AdminTempiroVm::teamSummary() const {
    return tempiTeamSummary(
        {.summaries = dailySummaries, .attendanceRecords = attendanceRecords, .onlineUsers = onlineUsers});
}

QList<TempiMemberPerformanceRow> AdminTempiroVm::memberPerformanceRows() const {
    return tempiMemberPerformanceRows(dailySummaries);
}

} // namespace tempi
