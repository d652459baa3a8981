// Reads the certified summary of the dashboard's scope and offers it, as a TempiCompactPeriodScope, to the views below.
#pragma once

#include "ui/view/view.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

struct TempiCompactPeriodHost {
    std::shared_ptr<AdminTempiroVm> viewModel;
    /// As tempiAgentPlatformName writes it.
    QString platform;
    /// The scope key of the bucket projection. A change to its cached days is a new request.
    QString cacheScope;
    /// The summary on show is dropped when this changes, and stays as provisional when only `revision` does.
    QString identity;
    int revision = 0;
    /// By default the active period.
    std::optional<DateRange> range;
    /// Without it the enclosing scope is passed on.
    bool loads = true;
    ViewBuilder builder;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
