// Keeps a fraud summary loaded and offers it, as a TempiFraudSummaryScope, to the views below.
#pragma once

#include "domain/fraud/tempi_fraud_summary.h"
#include "ui/view/view.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

/// The last summary of a scope stays on show through reloads and failures, but not through a refusal.
struct TempiFraudSummaryBuilder {
    /// What the summary is about.
    QString scopeKey;
    /// A change loads it again.
    QString reloadKey;
    Duration reloadInterval = 120s;
    Task<TempiFraudSummary> load;
    Callback<QDate> review;
    View child;

    static std::shared_ptr<ViewState> createState();
};

/// The summary of the dashboard's members, over the calendar of the active period and up to that period's end.
struct TempiOverviewFraudSummary {
    std::shared_ptr<AdminTempiroVm> viewModel;
    View child;

    View build(Context context) const;
};

} // namespace tempi
