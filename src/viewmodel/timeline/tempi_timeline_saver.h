// Saves a manual adjustment, then brings every copy of the changed days up to date.
#pragma once

#include "domain/timeline/tempi_adjustment_draft.h"
#include "viewmodel/admin_tempiro_vm.h"
#include "viewmodel/tempi_dashboard_operation_controller.h"

namespace tempi {

/// The overview from which an adjustment is made.
struct TempiAdjustedOverview {
    std::shared_ptr<AdminTempiroVm> viewModel;
    std::shared_ptr<TempiDashboardOperationController> operations;
    /// Followed by "|" and a platform's name, it is the scope of a month history.
    QString monthHistoryScope;
    QStringList targetUserUids;
};

/// Told how many refresh steps failed. `retry` runs them all again, and answers how many still do.
using TempiRefreshWarning = Callback<int, Task<int>>;

/// Whether the adjustment was written. A refresh that fails afterwards leads to the warning, not to false.
Future<bool> tempiSaveTimelineAdjustment(TempiAdjustedOverview overview, TempiTimelineAdjustmentDraft draft,
                                         TempiRefreshWarning showWarning);

struct TempiPostPersistRefreshes {
    std::function<Future<>(QDate)> refreshDay;
    Task<> refreshPerformance;
    Task<> refreshDashboard;
};

/// Runs the steps one after the other, the earliest day first, and answers how many failed.
Future<int> tempiRunPostPersistRefreshes(QList<QDate> days, TempiPostPersistRefreshes steps);

} // namespace tempi
