// The two buttons with which the overview offers to read again what it lacks.
#pragma once

#include "ui/view/view.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

/// Shows nothing unless the daily figures or the online members are missing.
struct TempiOverviewEnrichmentRetry {
    std::shared_ptr<AdminTempiroVm> viewModel;

    View build(Context context) const;
};

struct TempiPeriodLoadRetry {
    Failure error;
    Callback<> onRetry;

    View build(Context) const;
};

} // namespace tempi
