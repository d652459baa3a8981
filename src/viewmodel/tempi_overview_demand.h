// What the section on screen asks of the view model: whether figures are needed, and whether the overview goes first.
#pragma once

#include "domain/activity/tempi_compact_period.h"
#include "domain/activity/tempi_timeline_request_scope.h"
#include "domain/workspace/tempi_unified_section.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

namespace TempiDashboardMetricDemand {

/// False while the planning or the sanctions are shown.
inline bool needed(const AdminTempiroVm& vm) {
    return !vm.metricsDeferred;
}
/// When the figures become needed again, they are refreshed soon after, if `resume` is given and still says so.
void select(AdminTempiroVm& vm, TempiUnifiedSection section, TempiCurrentTest resume = {});

} // namespace TempiDashboardMetricDemand

/// The members whose activity the overview shows.
QStringList tempiOverviewTargetUserUids(const AdminTempiroVm& vm);

/// What decides whose activity the overview shows.
TempiTimelineFilters tempiOverviewFilters(const AdminTempiroVm& vm);
/// False while the members in scope are unknown, and when there are none.
bool tempiOverviewHasTargets(const AdminTempiroVm& vm);

/// The loads have ended without the runtime policy, against which every figure is checked.
bool tempiOverviewLacksPolicy(const AdminTempiroVm& vm);
/// Whether all that a compact read needs is known, and its period has begun.
bool tempiCompactReadPossible(const AdminTempiroVm& vm, const TempiCompactPeriodRequest& request);
/// The compact read of the overview's scope.
TempiCompactPeriodRequest tempiOverviewCompactRequest(const AdminTempiroVm& vm);
/// The key of that read's lease.
QString tempiOverviewCompactKey(const AdminTempiroVm& vm, const TempiCompactPeriodRequest& request);

/// Ends when the daily summaries may be read: at once, unless the overview's compact read of several days goes first.
/// When that read is denied, the figures are dropped and this fails with `TempiCompactPeriodDenied`.
Future<> tempiPrioritizeOverviewDaily(std::shared_ptr<AdminTempiroVm> vm, TempiCurrentTest isCurrent);

/// The overview's live refresh: who is online, unless that is being read already, and the productive session.
Future<> tempiRefreshOverviewStatus(AdminTempiroVm& vm);

} // namespace tempi
