// The dashboard's first section: who is at work, the period's figures and timeline, and the month around it.
#pragma once

#include "ui/view/state.h"
#include "viewmodel/admin_tempiro_vm.h"
#include "viewmodel/page_cache/tempi_scoped_cache_key.h"

namespace tempi {

/// It needs a TempiDashboardOperationScope above it.
struct TempiUnifiedOverview {
    std::shared_ptr<AdminTempiroVm> viewModel;
    /// Only an owner may correct time by hand.
    bool isOwner = false;
    TempiOverviewHistoryScope history;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
