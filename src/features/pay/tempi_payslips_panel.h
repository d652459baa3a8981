// The payslips page: the month's payroll of the dashboard's period, from which an owner saves each agent's draft
// payslip as a PDF.
#pragma once

#include "data/tempi_api.h"
#include "ui/kit/tempi_matrix_table.h"
#include "viewmodel/page_cache/tempi_page_data_cache.h"

namespace tempi {

struct TempiPayslipsPanel {
    std::shared_ptr<TempiService> service;
    OptionalText workspaceId;
    std::shared_ptr<TempiPageDataCache> pageCache;
    TempiScopedCacheKey cacheKey;
    /// The access is allowed and the viewer an owner.
    bool canManage = false;
    TempiMatrixPlace place;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
