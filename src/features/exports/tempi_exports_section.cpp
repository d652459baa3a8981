/*
 * Builds the export panel from data the view model already holds and adds the planned work, the
 * one piece that is loaded here. The build copies the view model's lists into a panel, then hands
 * a closure over that panel to the expected-work scope. The scope forms a key and a loader for
 * TempiExpectedWorkBuilder, along with that closure, which puts the planned days, or their
 * absence, into a copy of the panel.
 */
#include "features/exports/tempi_exports_section.h"

#include "data/api/tempi_expected_work_api.h"
#include "features/exports/tempi_export_panel.h"
#include "features/history/tempi_expected_work_builder.h"
#include "features/operations/tempi_dashboard_operation_scope.h"
#include "viewmodel/history/tempi_history_scope.h"
#include "viewmodel/tempi_overview_demand.h"

namespace tempi {
namespace {

using Days = TempiExpectedWorkBuilder::Days;

/// Asks under the overview's key, so that the two share one cached answer.
struct TempiPerformanceExpectedWorkScope {
    std::shared_ptr<AdminTempiroVm> vm;
    std::function<View(Context, const std::optional<Days>&)> builder;

    View build(Context context) const {
        // The cache key and the request are both derived from this one value, so they speak of the
        // same members, range and timezone.
        const TempiExpectedWorkScope scope{.actor = tempiExpectedWorkActor(*vm),
                                           .workspaceId = vm->effectiveWorkspaceId(),
                                           .userUids = tempiOverviewTargetUserUids(*vm),
                                           .range = vm->activeRange(),
                                           .timezone = vm->effectiveTimezone(),
                                           .context = tempiOverviewExpectedWorkContext(*vm)};
        // To the backend, no members would mean all of them.
        const bool emptyTeam = vm->effectiveGroupFilter() && scope.userUids.isEmpty();
        // The loader keeps its own copies, since it can run after this build has returned. It does
        // not read the view model, so a later filter change leaves a prepared request as it was.
        const auto loader = [api = vm->api(), scope, emptyTeam] {
            // Only a group filter that matches nobody ends here, without a request. With no group
            // filter, an empty uid list is sent as it stands.
            if (emptyTeam) return Future<Days>::ready();
            return TempiExpectedWorkApi::fetchExpectedWorkRange(api, {.start = scope.range.start,
                                                                      .end = scope.range.end,
                                                                      .timezone = scope.timezone,
                                                                      .userUids = scope.userUids,
                                                                      .workspaceId = scope.workspaceId});
        };
        return TempiExpectedWorkBuilder{.scopeKey = tempiExpectedWorkScopeKey(scope),
                                        .refreshToken = TempiDashboardOperationScope::primaryDataGenerationOf(context),
                                        .loader = loader,
                                        .daysBuilder = builder};
    }
};

} // namespace

View TempiExportsSection::build(Context context) const {
    // Subscribes the section to the view model, so that a change it announces builds a new panel.
    context.watch(*vm);
    // The scope label follows the user filter alone: with a group filter but no user filter it
    // still reads "équipe visible". The planned days stay unset until the closure below.
    const TempiExportPanel panel{.dailySummaries = vm->dailySummaries,
                                 .attendanceRecords = vm->attendanceRecords,
                                 .memberPerformanceRows = vm->memberPerformanceRows(),
                                 .inputSeries = vm->inputSeries,
                                 .activityRows = vm->activityRows,
                                 .deskTimeExportRows = vm->deskTimeExportRows,
                                 .deskTimeExportFailed = vm->deskTimeExportFailed,
                                 .onRetry = [vm = vm] { vm->vmRefreshReportFacts(); },
                                 .scopeLabel = vm->effectiveUserFilter() ? u"membre"_s : u"équipe visible"_s,
                                 .period = vm->activeRange(),
                                 .timezone = vm->effectiveTimezone()};
    return TempiPerformanceExpectedWorkScope{vm, [panel](Context, const std::optional<Days>& days) {
                                                 // The captured panel cannot be changed inside this
                                                 // lambda, so the days go into a copy. The lambda can
                                                 // then run first with nothing and later with days,
                                                 // and neither call marks the other.
                                                 TempiExportPanel planned = panel;
                                                 planned.expectedWorkDays = days;
                                                 return planned;
                                             }};
}

} // namespace tempi
