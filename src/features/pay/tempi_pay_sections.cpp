/*
 * Builds four pay pages from the shell's slot: each function reads the slot's view model, fills in
 * a page with the service, the workspace, the slot's page cache and the page key, and hands it to
 * one helper that wraps it in the display scope. The owner's rights are worked out once per page
 * from the slot's access scope. Nothing is kept between calls, so a changed team or member filter
 * takes effect when the section is built again.
 */
#include "features/pay/tempi_pay_sections.h"

#include "features/pay/tempi_bonus_settings_panel.h"
#include "features/pay/tempi_payslips_panel.h"
#include "features/pay/tempi_recalls_panel.h"
#include "features/pay/tempi_sav_panel.h"
#include "features/shell/tempi_section_presentation.h"
#include "ui/kit/tempi_agent_display_scope.h"
#include "viewmodel/tempi_agent_profiles_source.h"

namespace tempi {
namespace {

// Wraps a page so that the views below it can read which agents are to be shown. The payroll table
// filters its rows by this scope; a page returned without it would not follow the dashboard's
// choice.
View inDisplayScope(const AdminTempiroVm& vm, View page) {
    return TempiAgentDisplayScope{.source = tempiAgentProfilesSource(vm.service),
                                  .workspaceId = vm.effectiveWorkspaceId(),
                                  .userUids = tempiDashboardDisplayedUserUids(vm),
                                  .child = std::move(page)};
}

// Both conditions count: an owner whose access scope is not allowed gets no management rights
// either.
bool mayManage(const TempiShellSlot& slot) {
    return slot.accessScope.allowed && slot.accessScope.isOwner();
}

} // namespace

View tempiBonusSection(const TempiShellSlot& slot, const TempiScopedCacheKey& pageKey) {
    const AdminTempiroVm& vm = *slot.viewModel;
    // The inner braces fill the `TempiManagedPage` base, and `comparisonTeam`, the panel's own
    // field, is set just after. The mutation callback has its first argument bound to `primes`, so
    // that a change made here is reported as one of the bonuses.
    TempiBonusSettingsPanel page{
        {.service = vm.service,
         .workspaceId = cleaned(vm.effectiveWorkspaceId()),
         .period = vm.activeRange(),
         .pageCache = slot.pageCache,
         .cacheKey = pageKey,
         .onMutated = std::bind_front(slot.onMutation, TempiCacheMutation::primes),
         .canManage = mayManage(slot),
         .place = {slot.baseKey.workspaceIdentity(), tempiSectionName(TempiUnifiedSection::primes)}}};
    page.comparisonTeam = vm.effectiveGroupFilter();
    return inDisplayScope(vm, std::move(page));
}

View tempiPayslipsSection(const TempiShellSlot& slot, const TempiScopedCacheKey& pageKey) {
    const AdminTempiroVm& vm = *slot.viewModel;
    return inDisplayScope(vm, TempiPayslipsPanel{.service = vm.service,
                                                 .workspaceId = vm.effectiveWorkspaceId(),
                                                 .pageCache = slot.pageCache,
                                                 .cacheKey = pageKey,
                                                 .canManage = mayManage(slot),
                                                 .place = {slot.baseKey.workspaceIdentity(),
                                                           tempiSectionName(TempiUnifiedSection::payslips)}});
}

// The recall page filters by the same display scope as the other pay pages, so that its team filter works.
View tempiReliquatsSection(const TempiShellSlot& slot, const TempiScopedCacheKey& pageKey) {
    const AdminTempiroVm& vm = *slot.viewModel;
    // Here the owner's right goes into `seesEveryonesPay`: it decides whose pay is seen, where the
    // bonus and payslip pages take it as `canManage`.
    return inDisplayScope(vm, TempiReliquatsPanel{.service = vm.service,
                                                  .workspaceId = vm.effectiveWorkspaceId(),
                                                  .pageCache = slot.pageCache,
                                                  .cacheKey = pageKey,
                                                  .seesEveryonesPay = mayManage(slot),
                                                  .place = {slot.baseKey.workspaceIdentity(),
                                                            tempiSectionName(TempiUnifiedSection::reliquats)}});
}

View tempiSavSection(const TempiShellSlot& slot, const TempiScopedCacheKey& pageKey) {
    const AdminTempiroVm& vm = *slot.viewModel;
    // This page takes no owner's flag, so it is built alike for whoever may open it.
    return inDisplayScope(
        vm, TempiSavPanel{.service = vm.service,
                          .workspaceId = vm.effectiveWorkspaceId(),
                          .pageCache = slot.pageCache,
                          .cacheKey = pageKey,
                          .place = {slot.baseKey.workspaceIdentity(), tempiSectionName(TempiUnifiedSection::sav)}});
}

} // namespace tempi
