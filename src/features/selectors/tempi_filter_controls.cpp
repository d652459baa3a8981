#include "features/selectors/tempi_filter_controls.h"

#include "features/selectors/tempi_date_range_selector.h"
#include "features/selectors/tempi_scope_selector.h"
#include "features/selectors/tempi_timezone_dropdown.h"
#include "features/selectors/tempi_workspace_selector.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

/// Gives every selector the same ground, so that they read as one family of fields.
struct Framed {
    View child;

    View build(Context) const { return Card{.padding = 0, .child = child}; }
};

TempiScopeSelection selectionOf(const AdminTempiroVm& vm) {
    return {vm.effectiveUserFilter(), vm.effectiveGroupFilter()};
}

Callback<TempiScopeSelection> applyingTo(const std::shared_ptr<AdminTempiroVm>& vm) {
    return [vm](const TempiScopeSelection& chosen) {
        vm->applyFilters(trimmed(chosen.teamId), trimmed(chosen.memberUid));
    };
}

} // namespace

View TempiFilterControls::workspace(bool supportMode) const {
    return Framed{
        TempiWorkspaceSelector{.workspaces = vm->workspaceOptions,
                               .selectedId = vm->effectiveWorkspaceId(),
                               .busy = vm->isLoadingControlCenter && vm->workspaceOptions.isEmpty(),
                               .supportMode = supportMode,
                               .compact = compact,
                               .onChanged = [vm = vm](const QString& id) { vm->setSelectedWorkspaceId(id); }}};
}

View TempiFilterControls::scope() const {
    return Framed{
        TempiScopeSelector{.data = {.ownUserId = vm->actorUid(),
                                    .selection = selectionOf(*vm),
                                    .members = vm->memberDirectory(),
                                    .groups = vm->groups,
                                    .loading = compact ? vm->isLoadingMemberDirectory() : vm->isLoadingControlCenter},
                           .selectedMemberProfile = vm->selectedMemberProfile,
                           .onChanged = applyingTo(vm)}};
}

View TempiFilterControls::captureScope() const {
    const auto option = vm->selectedWorkspaceOption();
    return TempiCaptureScopeToggle{.ownUserId = vm->actorUid(),
                                   .selection = selectionOf(*vm),
                                   .isOwnWorkspace = !option || option->isCurrent,
                                   .onChanged = applyingTo(vm)};
}

View TempiFilterControls::period() const {
    return Framed{TempiDateRangeSelector{.preset = vm->preset,
                                         .range = vm->activeRange(),
                                         .canGoNext = vm->canGoToNextPeriod(),
                                         .compact = compact,
                                         .onPreset = [vm = vm](TempiDatePreset preset) { vm->setPreset(preset); },
                                         .onCustomRange = [vm = vm](DateRange range) { vm->setCustomRange(range); },
                                         .onPrevious = [vm = vm] { vm->shiftActivePeriod(-1); },
                                         .onNext = [vm = vm] { vm->shiftActivePeriod(1); }}};
}

View TempiFilterControls::timezone(int width) const {
    return Framed{
        TempiTimezoneDropdown{.value = vm->timezonePreference(),
                              .scopeKey = trimmed(vm->actorUid()),
                              .width = width,
                              .compact = compact,
                              .onChanged = [vm = vm](const QString& zone) { vm->setTimezonePreference(zone); }}};
}

} // namespace tempi
