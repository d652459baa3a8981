/*
 * Chooses and builds the panel for the section the shell is showing, and the header above it.
 * TempiUnifiedSectionContent::build() first refuses a section outside the user's access or without
 * a readable workspace, then derives a page key from the slot, lets panelOf() build the panel and
 * wraps it in withLifetime(), whose keys decide when its state starts again. Changes made in a
 * panel go back through the slot's onMutation, mostly with the kind of change bound in.
 * tempiDashboardHeader() derives the same page key, which ties the toolbar's buttons to the
 * performance page.
 */
#include "app/dashboard/tempi_unified_section_content.h"

#include "app/dashboard/tempi_activity_sections.h"
#include "features/agents/tempi_agents_panel.h"
#include "features/applications/tempi_applications_section.h"
#include "features/exports/tempi_exports_section.h"
#include "features/history/tempi_overview_history_sanctions.h"
#include "features/operations/tempi_dashboard_operation_scope.h"
#include "features/overview/tempi_unified_overview.h"
#include "features/panels/tempi_owner_only_notice.h"
#include "features/panels/tempi_presentation_scope.h"
#include "features/pay/tempi_pay_sections.h"
#include "features/performance/tempi_performance_panel.h"
#include "features/performance/tempi_team_performance_panel.h"
#include "features/planning/tempi_team_schedule_panel.h"
#include "features/sanctions/tempi_sanctions_section.h"
#include "features/screenshots/tempi_screenshot_gallery.h"
#include "features/selectors/tempi_top_controls.h"
#include "features/settings/tempi_settings_navigation.h"
#include "features/shell/tempi_cached_section_stack.h"
#include "features/shell/tempi_section_presentation.h"
#include "ui/kit/kit.h"
#include "viewmodel/page_cache/tempi_page_cache_scope.h"
#include "viewmodel/tempi_section_rules.h"

namespace tempi {
namespace {

using Section = TempiUnifiedSection;

/// What a panel is built from: the shell's slot, and the key under which its page is cached.
struct PanelInputs : TempiShellSlot {
    // Derived from the slot's baseKey for the shown section and the view model's present choices,
    // so it can change while baseKey does not.
    TempiScopedCacheKey pageKey;
    std::shared_ptr<TempiPerformanceActionsController> performanceActions;
};

// Serves four sections, which differ in `mode` alone, and reports each edit as a change of
// classification.
View applications(const PanelInputs& in, TempiAppsPanelMode mode) {
    return tempiBuildUnifiedApplicationsSection(
        in.viewModel, mode, in.accessScope.isOwner(),
        std::bind_front(in.onMutation, TempiCacheMutation::productivityClassification));
}

// `in` is a local of TempiUnifiedSectionContent::build(), gone before a user can click, so the
// callbacks copy what they need out of it. Both links open the agent through the same function,
// where the flag picks the profile (true) or the productivity page (false). The member filter
// passes through the access scope first, unlike the one given to the agents panel.
View planning(const PanelInputs& in) {
    const AdminTempiroVm& vm = *in.viewModel;
    return TempiTeamSchedulePanel{
        .service = vm.service,
        .canManage = in.accessScope.isOwner(),
        .editable = true,
        .anchorDate = vm.activeRange().start,
        .workspaceId = trimmed(vm.effectiveWorkspaceId()),
        .userFilter = tempiWorkspaceSectionUserFilter(in.accessScope, vm.effectiveUserFilter()),
        .timezone = tempiResolveTimezone(vm.timezonePreference()),
        .teamUserUids = tempiWorkspaceTeamUserUids(vm.groups, vm.effectiveGroupFilter()),
        .pageCache = in.pageCache,
        .cacheKey = in.pageKey,
        .onScheduleDataMutated = std::bind_front(in.onMutation, TempiCacheMutation::planning),
        .onOpenAgentProfile = [open = in.openPlanningAgent](const TempiScheduleAgent& agent) { open(agent, true); },
        .onOpenAgentProductivity = [open =
                                        in.openPlanningAgent](const TempiScheduleAgent& agent) { open(agent, false); }};
}

View tempiBuildUnifiedCaptures(const PanelInputs& in) {
    // build() has asked canAccessSection() already, but the gallery gets only the view model, and
    // so no access scope of its own to judge by.
    if (!in.accessScope.isOwner()) return TempiOwnerOnlyNotice{};
    return TempiScreenshotGallery::of(in.viewModel);
}

View tempiAgentsSection(const PanelInputs& in) {
    const AdminTempiroVm& vm = *in.viewModel;
    return TempiAgentsPanel{{.service = vm.service,
                             .pageDataCache = in.pageCache,
                             .cacheKey = in.pageKey,
                             .workspaceId = vm.effectiveWorkspaceId(),
                             .workspaceName = vm.selectedWorkspaceName(),
                             .initialAgentProfileId = in.focusedAgentProfileId,
                             .selectedUserUid = vm.effectiveUserFilter(),
                             .teamUserUids = tempiWorkspaceTeamUserUids(vm.groups, vm.effectiveGroupFilter()),
                             .onMutated = std::bind_front(in.onMutation, TempiCacheMutation::agent),
                             .canManage = in.accessScope.allowed && in.accessScope.isOwner()}};
}

// A reviewer gets the monthly panel alone. Others get the team panel with the monthly one as its
// detail, save a tracking-only collaborator, whose detail is an empty view.
View tempiUnifiedPerformanceSection(const PanelInputs& in) {
    const AdminTempiroVm& vm = *in.viewModel;
    // None when no team is chosen, which is not the same as an empty set: that stands for a chosen
    // team with no user in scope.
    const auto team = vm.effectiveGroupFilter() ? std::optional(toSet(vm.scopedUserUids)) : std::nullopt;
    const bool owner = in.accessScope.allowed && in.accessScope.isOwner();
    const View monthly =
        TempiPerformancePanel{.service = vm.service,
                              .pageCache = in.pageCache,
                              .baseKey = in.pageKey,
                              .month = vm.activeRange().start,
                              .resultWorkspaceId = vm.effectiveWorkspaceId(),
                              .timezone = vm.effectiveTimezone(),
                              .userFilter = vm.effectiveUserFilter(),
                              .teamUserUids = team,
                              .onMutated = in.onMutation,
                              .actions = in.performanceActions,
                              .canManage = owner,
                              .canExport = owner,
                              .tablePlace = {in.baseKey.workspaceIdentity(), tempiSectionName(in.section)}};
    if (in.accessScope.isReviewer()) return monthly;
    // The page key and the view model might name different workspaces or users. Going on would
    // then show or cache the figures of one under the key of another.
    if (!tempiPerformanceKeyIsCurrent(in.pageKey, vm.effectiveWorkspaceId(), vm.actorUid()))
        return StatusPanel{.icon = Icons::cloud_off, .message = u"Espace de travail indisponible."_s};
    const OptionalText userFilter = in.accessScope.requiresSelfScope() ? OptionalText() : vm.effectiveUserFilter();
    // Captures copies, as pages are asked for after the build is over. Workspace, month, zone and
    // the right to see amounts stay those of this build; team, member, offset and limit come with
    // each request.
    const TempiTeamPageReader readPage =
        [api = vm.service->api(), workspaceId = vm.effectiveWorkspaceId().value_or(QString()),
         month = vm.activeRange().start, zone = vm.effectiveTimezone(), owner](TempiTeamPageRequest request) {
            return TempiTeamPerformanceApi::readTeamPerformance(api, {.workspaceId = workspaceId,
                                                                      .month = month,
                                                                      .timezone = zone,
                                                                      .teamId = request.teamId,
                                                                      .userUid = request.userUid,
                                                                      .offset = request.offset,
                                                                      .limit = request.limit,
                                                                      .canViewTeamAmounts = owner});
        };
    const bool trackingOnly = in.accessScope.actor == TempiAccessActor::trackingOnlyCollaborator;
    // Goes to the panel as its key, and differs with the actor's kind, the team and the member. A
    // missing part keeps its place: team "a" alone ends in "|a|" and member "a" alone in "||a", so
    // the two cannot be confused.
    const QString identity = QStringList{in.pageKey.contextIdentity(), tempiActorName(in.accessScope.actor),
                                         vm.effectiveGroupFilter().value_or(QString()), userFilter.value_or(QString())}
                                 .join(u'|');
    return TempiTeamPerformancePanel{.key = identity,
                                     .readPage = readPage,
                                     .signedInUserUid = vm.actorUid().value_or(QString()),
                                     .monthStart = vm.activeRange().start,
                                     .teamFilter = vm.effectiveGroupFilter(),
                                     .userFilter = userFilter,
                                     .detailedPanel = trackingOnly ? View() : monthly};
}

View panelOf(const PanelInputs& in) {
    switch (in.section) {
    case Section::overview:
        return TempiUnifiedOverview{in.viewModel, in.accessScope.isOwner(), tempiOverviewHistoryScope(in.pageKey)};

    case Section::presence: return tempiPresenceSection(in.viewModel);
    case Section::productivity: return tempiProductivitySection(in.viewModel);
    case Section::input: return tempiInputSection(in.viewModel);

    case Section::apps: return applications(in, TempiAppsPanelMode::apps);
    case Section::appsDomains: return applications(in, TempiAppsPanelMode::domains);
    case Section::appsUrls: return applications(in, TempiAppsPanelMode::urls);
    case Section::appsRecent: return applications(in, TempiAppsPanelMode::recent);

    case Section::screenshots: return tempiBuildUnifiedCaptures(in);

    case Section::fraud:
        // Only the internal owner gets the review panel; other actors get the panel of the
        // selected workspace, whatever their rights.
        if (in.accessScope.actor == TempiAccessActor::internalOwner) return tempiBuildUnifiedFraud(*in.viewModel);
        return tempiWorkspaceFraudSection(*in.viewModel);

    case Section::downloads: return tempiDownloadsSection(*in.viewModel);
    case Section::exports: return TempiExportsSection{in.viewModel};
    case Section::settings:
        // A saved setting reaches the other pages as a change of planning does.
        return TempiAdminSettingsWithInvitations{in.viewModel, in.accessScope,
                                                 std::bind_front(in.onMutation, TempiCacheMutation::planning)};

    case Section::planning: return planning(in);
    case Section::agents: return tempiAgentsSection(in);
    case Section::performance: return tempiUnifiedPerformanceSection(in);
    case Section::sanctions: return tempiSanctionsSection(in, in.pageKey);

    case Section::payslips: return tempiPayslipsSection(in, in.pageKey);
    case Section::sav: return tempiSavSection(in, in.pageKey);
    case Section::reliquats: return tempiReliquatsSection(in, in.pageKey);
    case Section::primes: return tempiBonusSection(in, in.pageKey);
    }
    // There is no default label, so the compiler can warn of a section without a case. Getting
    // here would be undefined behaviour, so a new section needs its case above.
    Q_UNREACHABLE();
}

/// Under the same access, whoever is chosen: the overview's views start their own state again for another team or
/// member, and follow the visible members as they arrive, rather than being built anew, which cost a frame.
QString overviewLifetime(const PanelInputs& in) {
    // Works on a copy: the page key itself must go on telling teams and members apart, as
    // withLifetime() still passes it on beside this one.
    TempiScopedCacheKey lasting = in.pageKey;
    lasting.filters.insert(tempiAccessCacheFilters(in.accessScope, {}));
    lasting.subjectScope.clear();
    return tempiOverviewHistoryStateKey(lasting);
}

/// The overview outlives a change of period, and the input panel one of grain; the other panels start again.
View withLifetime(View panel, const PanelInputs& in) {
    const bool ready = in.viewModel->hasCurrentOverviewTargets() || in.viewModel->hasDashboardData;
    // Built from the base key and the page id alone, so what else the page key carries cannot
    // restart the input panel.
    if (in.section == Section::input)
        return tempiSectionLifetime(panel, {}, ready, in.pageCache->keyFor(in.baseKey, in.pageKey.pageId));
    // Here the whole page key is the identity, so a change to anything in it starts the panel
    // again.
    if (in.section != Section::overview) return tempiSectionLifetime(panel, {}, ready, in.pageKey);
    // The overview alone has a state key of its own beside the page key: the first says how long
    // its state lives, the second which page it shows.
    return TempiOverviewHistorySanctions{in.viewModel, in.pageKey,
                                         tempiSectionLifetime(panel, overviewLifetime(in), ready, in.pageKey)};
}

View tempiSectionDisplayScope(View child, const TempiShellSlot& slot) {
    return Provide{TempiPresentationScope{slot.baseKey.workspaceIdentity(), tempiSectionName(slot.section)}, child};
}

/// The key under which the shown performance page publishes, or none on another section.
std::optional<TempiScopedCacheKey> performanceKey(const TempiShellSlot& slot) {
    // Access is asked here too, since the header is built even for a section that
    // TempiUnifiedSectionContent::build() refuses.
    if (slot.section != Section::performance || !slot.accessScope.canAccessSection(slot.section)) return std::nullopt;
    // Must be the same call as in TempiUnifiedSectionContent::build(): with another key the
    // toolbar would not match the page's actions.
    return tempiSectionPageKey(*slot.pageCache, slot.baseKey, slot.section, *slot.viewModel);
}

} // namespace

bool tempiPerformanceKeyIsCurrent(const TempiScopedCacheKey& pageKey, const OptionalText& workspaceId,
                                  const OptionalText& userUid) {
    const OptionalText workspace = cleaned(workspaceId);
    const OptionalText user = cleaned(userUid);
    // A missing workspace or user gives false, even against a key whose own fields are empty.
    return workspace && user && *user == pageKey.actorUid && *workspace == pageKey.workspaceId;
}

View tempiDashboardHeader(const TempiShellSlot& slot,
                          const std::shared_ptr<TempiPerformanceActionsController>& performanceActions) {
    const auto activeKey = performanceKey(slot);
    // Runs for the other sections too, with no key, so that leaving the performance page takes its
    // scope away. It comes before the buttons that depend on that scope are made.
    if (performanceActions) performanceActions->setActiveScope(activeKey);
    const View actions =
        when(performanceActions && activeKey, TempiPerformanceToolbarActions{performanceActions, activeKey});
    const View controls = TempiTopControls{.vm = slot.viewModel,
                                           .isOwner = slot.accessScope.isOwner(),
                                           .isInternalOwner = slot.accessScope.actor == TempiAccessActor::internalOwner,
                                           .showsScreenshots = slot.section == Section::screenshots,
                                           // The banner tells of a purge that fails.
                                           .onPurge = [purge = slot.clearAllCaches] { purge().ignoreFailure(); },
                                           .performanceActions = actions};
    // The overview's agent hub has the banner already.
    const View banner =
        when(slot.section != Section::overview, Pad{{kPagePadding, 0}, TempiDashboardOperationBanner{}});
    return Column{.children = {Pad{{8, 8, 8, 0}, controls}, banner}};
}

View TempiUnifiedSectionContent::build(Context) const {
    const AdminTempiroVm& vm = *slot.viewModel;
    // Access is asked first, so a closed section shows the owner notice whatever the workspace is.
    if (!slot.accessScope.canAccessSection(slot.section)) return TempiOwnerOnlyNotice{};
    // Sections that need no workspace pass, so they open even when none can be read.
    if (tempiSectionNeedsWorkspace(slot.section) &&
        !tempiCanReadSelectedWorkspace(slot.accessScope, vm.effectiveWorkspaceId()))
        return StatusPanel{.icon = Icons::cloud_off, .message = u"Workspace autorisé indisponible."_s};

    const PanelInputs in{slot, tempiSectionPageKey(*slot.pageCache, slot.baseKey, slot.section, vm),
                         performanceActions};
    return tempiSectionDisplayScope(withLifetime(panelOf(in), in), slot);
}

} // namespace tempi
