// What the overview hands to those of its views that read the period.
#pragma once

#include "features/compact_period/tempi_compact_period_host.h"
#include "viewmodel/overview/tempi_calendar_facts_memory.h"
#include "viewmodel/overview/tempi_overview_keys.h"
#include "viewmodel/tempi_dashboard_operation_controller.h"

namespace tempi {

struct TempiOverviewSubject {
    std::shared_ptr<AdminTempiroVm> viewModel;
    std::shared_ptr<TempiDashboardOperationController> operations;
    TempiOverviewKeys keys;
    /// It also remembers a refusal.
    std::shared_ptr<TempiCalendarFactsMemory> calendarFacts;
    /// What the gate last built, which stays mounted and unchanged while the overview is hidden. The overview owns
    /// it; the views in it hold this subject.
    std::weak_ptr<View> keptBody;

    /// Reads the certified summary of the active period for `builder`.
    TempiCompactPeriodHost compactHost(ViewBuilder builder) const {
        return {.viewModel = viewModel,
                .platform = tempiAgentPlatformName(viewModel->platformFilter),
                .cacheScope = keys.scopeKey,
                .identity = keys.warmScopeKey,
                .revision = operations->primaryDataGeneration(),
                .builder = std::move(builder)};
    }
};

} // namespace tempi
