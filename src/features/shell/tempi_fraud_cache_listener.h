// Keeps a dashboard in step with figures that change on the backend after they were read.
#pragma once

#include "ui/view/view.h"
#include "viewmodel/admin_tempiro_vm.h"
#include "viewmodel/page_cache/tempi_page_data_cache.h"

namespace tempi {

struct TempiFraudCacheListener {
    std::shared_ptr<AdminTempiroVm> viewModel;
    std::shared_ptr<TempiPageDataCache> cache;
    QString actorUid;
    View child;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
