#include "viewmodel/selection/tempi_dashboard_selection_controller.h"

#include "access/tempi_outgoing_sso_selection.h"
#include "core/literals.h"
#include "core/task_queue.h"
#include "data/api/tempi_workspace_api.h"
#include "data/tempi_team_directory.h"
#include "platform/preferences.h"
#include "viewmodel/page_cache/tempi_page_cache_scope.h"
#include "viewmodel/selectors/tempi_workspace_choices.h"
#include "viewmodel/tempi_member_rules.h"
#include "viewmodel/tempi_overview_demand.h"
#include "viewmodel/tempi_schedule_filter_prefs.h"

namespace tempi {
namespace {

using Controller = TempiDashboardSelectionController;

constexpr Duration kQuietBeforeRecording = 150ms;

bool offers(const QList<TempiWorkspaceOption>& options, const OptionalText& workspaceId) {
    return std::ranges::any_of(options, [&](const auto& option) { return option.workspaceId == workspaceId; });
}

} // namespace

Future<> tempiRestoreTeamSelection(std::shared_ptr<AdminTempiroVm> vm, OptionalText groupId, TempiCurrentTest isCurrent,
                                   bool workspaceMatches) {
    const OptionalText workspaceId = vm->effectiveWorkspaceId();
    if (!workspaceMatches || !nonEmpty(groupId) || !workspaceId || vm->selfScopeUserUid) co_return;
    QList<TempiGroupProfile> groups = vm->groups;
    if (groups.isEmpty()) groups = co_await tempiLoadWorkspaceTeamGroups(vm->service->client(), *workspaceId);
    if (!isCurrent() || vm->effectiveWorkspaceId() != workspaceId) co_return;

    const auto group = tempiSelectedWorkspaceTeam(groups, groupId);
    if (!group) co_return;
    const QString member = trimmed(vm->effectiveUserFilter());
    vm->groups = groups;
    vm->memberFilter = group->userUids.contains(member) ? member : QString();
    vm->groupFilter = group->team.id;
}

QString Controller::preferenceKey() const {
    return u"tempi.dashboard.selection.v1."_s + setup_.userUid;
}

Future<bool> Controller::prepare(std::shared_ptr<AdminTempiroVm> viewModel) {
    vm_ = std::move(viewModel);
    if (!current() || !setup_.accessScope.allowed) co_return false;
    TempiOutgoingSsoSelection::publish(setup_.userUid, {});
    const Json stored = storedSelection();
    const auto selection = TempiDashboardSelection::resolve(setup_.initialUri, stored);

    auto options = co_await TempiWorkspaceRepository::fetchAccessibleWorkspaces(vm_->api());
    if (!current()) co_return false;
    options.removeIf([](const TempiWorkspaceOption& option) { return !option.canView; });
    vm_->workspaceOptions = options;
    if (const auto last = stored["workspace_id"].ifString(); offers(options, last)) workspaceUsage_.seed(*last);

    const bool workspaceMatches =
        chooseWorkspace(selection.workspaceId ? selection.workspaceId : vm_->selectedWorkspaceId);
    if (!co_await restoreMember(selection.memberId, workspaceMatches)) co_return false;
    if (selection.timezone)
        co_await processWide<Preferences>().setString(vm_->vmTimezonePreferenceKey(), *selection.timezone);
    if (!current()) co_return false;

    if (selection.period) {
        vm_->customRange = selection.period;
        vm_->preset = TempiDatePreset::custom;
    }
    if (selection.section && setup_.accessScope.canAccessSection(*selection.section))
        setup_.section = *selection.section;
    tellSection({});
    co_await restoreTeam(selection.groupId, workspaceMatches);
    if (!current()) co_return false;

    isPrepared_ = true;
    changes_ = vm_->listen([this] { selectionChanged(); });
    co_await loadAndAuthorize(selection.timezone);
    record();
    co_return current();
}

Json Controller::storedSelection() const {
    const QString text = processWide<Preferences>().getString(preferenceKey()).value_or(QString());
    return Json::tryParse(text.toUtf8()).value_or(Json());
}

TempiCurrentTest Controller::currentTest() {
    return [weak = std::weak_ptr(self<Controller>())] {
        const auto controller = weak.lock();
        return controller && controller->current();
    };
}

bool Controller::viewsItsWorkspace() const {
    const auto option = vm_->selectedWorkspaceOption();
    return option && option->canView;
}

bool Controller::chooseWorkspace(const OptionalText& requested) {
    const bool matches = !requested || offers(vm_->workspaceOptions, requested);
    vm_->selectedWorkspaceId = requested && matches ? requested : tempiDefaultWorkspaceId(vm_->workspaceOptions);
    return matches;
}

/// Whoever cannot be shown gives way to the user themselves. False when the scope moved meanwhile.
Future<bool> Controller::restoreMember(OptionalText memberId, bool workspaceMatches) {
    if (workspaceMatches && !memberId) co_return current();
    bool mayShow = workspaceMatches;
    if (mayShow && !memberId->isEmpty() && memberId != setup_.userUid) {
        const TempiMemberDirectoryScope scope = vm_->vmMemberDirectoryScope();
        const auto members = co_await tempiLoadMemberDirectory(vm_->api(), scope);
        if (!current() || scope.identity() != vm_->vmMemberDirectoryScope().identity()) co_return false;
        vm_->memberDirectoryLoader->storeFor(scope, members);
        mayShow = tempiFindMember(members, *memberId).has_value();
    }
    vm_->memberFilter = mayShow ? vm_->selfScopeUserUid.value_or(*memberId) : setup_.userUid;
    vm_->groupFilter.clear();
    co_return current();
}

Future<> Controller::restoreTeam(OptionalText groupId, bool workspaceMatches) {
    if (!groupId && section() == TempiUnifiedSection::planning) {
        const QString scope = tempiPageCacheScope(setup_.accessScope, setup_.userUid, *vm_).workspaceIdentity();
        groupId = TempiDashboardSelection::id(tempiLoadSavedScheduleRoleFilter(scope, vm_->effectiveWorkspaceId()));
    }
    return tempiRestoreTeamSelection(vm_, groupId, currentTest(), workspaceMatches);
}

/// Nothing is shown in another zone than the one that the selection names.
Future<> Controller::loadAndAuthorize(OptionalText timezone) {
    bool authorized = false;
    const auto authorize = [&] {
        if (authorized || !current() || (timezone && vm_->timezonePreference() != timezone)) return;
        authorized = true;
        setup_.onAuthorized();
    };
    const Subscription notifications = vm_->listen(authorize);
    co_await vm_->loadInitial();
    authorize();
}

void Controller::tellSection(TempiCurrentTest resume) {
    vm_->setVmNeedsReportFacts(section() == TempiUnifiedSection::exports);
    TempiDashboardMetricDemand::select(*vm_, section(), std::move(resume));
}

void Controller::observeSection(TempiUnifiedSection shown) {
    if (!current() || shown == section() || !setup_.accessScope.canAccessSection(shown)) return;
    setup_.section = shown;
    if (isPrepared_) {
        tellSection(currentTest());
        vm_->overviewLifetime.track(vm_->dashboardGeneration, shown == TempiUnifiedSection::overview);
        if (vm_->vmNeedsReportFacts()) {
            runSoon(whileAlive([this] {
                if (current() && !vm_->isDisposed && vm_->vmNeedsReportFacts()) vm_->vmRefreshReportFacts();
            }));
        }
    }
    selectionChanged();
}

void Controller::selectionChanged() {
    publishOutgoingWorkspace();
    debounceTimer_.start(kQuietBeforeRecording, [this] { record(); });
}

void Controller::publishOutgoingWorkspace() const {
    if (!isRecording()) return;
    const bool settled = !vm_->isLoadingMemberDirectory() && viewsItsWorkspace();
    TempiOutgoingSsoSelection::publish(setup_.userUid, settled ? vm_->effectiveWorkspaceId() : std::nullopt);
}

std::optional<TempiDashboardSelection> Controller::settledSelection() const {
    if (!isRecording() || vm_->isLoadingMemberDirectory()) return {};
    const OptionalText workspaceId = vm_->effectiveWorkspaceId();
    if (workspaceId ? !viewsItsWorkspace() : !setup_.accessScope.requiresSelfScope() && !vm_->selfOnly) return {};
    const OptionalText member = vm_->effectiveUserFilter();
    if (member && member != setup_.userUid && !tempiFindMember(vm_->memberDirectory(), *member)) return {};
    return TempiDashboardSelection{.workspaceId = workspaceId,
                                   .memberId = trimmed(member),
                                   .groupId = trimmed(vm_->effectiveGroupFilter()),
                                   .period = vm_->activeRange(),
                                   .timezone = vm_->timezonePreference(),
                                   .section = section()};
}

void Controller::record() {
    publishOutgoingWorkspace();
    const auto selection = settledSelection();
    if (!selection) return;
    const QString json = selection->toJson().dump();
    if (std::exchange(lastStoredJson_, json) == json) return;
    processWide<Preferences>().setString(preferenceKey(), json).ignoreFailure();
    setup_.publishLocation(selection->canonicalUri(setup_.initialUri));
}

void Controller::recordWorkspaceOpened(const QString& workspaceId) {
    if (isRecording() && vm_->effectiveWorkspaceId() == workspaceId && viewsItsWorkspace())
        workspaceUsage_.opened(workspaceId);
}

QList<TempiWorkspaceOption> Controller::rankWorkspaces(const QList<TempiWorkspaceOption>& options) const {
    return workspaceUsage_.rank(options);
}

void Controller::dispose() {
    isDisposed_ = true;
    debounceTimer_.stop();
    changes_.cancel();
    if (!vm_) return;
    ++vm_->dashboardGeneration;
    vm_->compactPriority->setEnabled(false);
}

} // namespace tempi
