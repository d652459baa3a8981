// The after-sales (SAV) page: each agent's after-sales ratings of the last thirty days with the bonus that follows,
// and the number of after-sales forms found for the workspace.
#pragma once

#include "data/tempi_api.h"
#include "domain/pay/tempi_bonuses.h"
#include "ui/kit/tempi_matrix_table.h"
#include "viewmodel/page_cache/tempi_page_data_cache.h"

namespace tempi {

struct TempiSavPanel {
    std::shared_ptr<TempiService> service;
    OptionalText workspaceId;
    std::shared_ptr<TempiPageDataCache> pageCache;
    TempiScopedCacheKey cacheKey;
    TempiMatrixPlace place;

    static std::shared_ptr<ViewState> createState();
};

/// One line's cells: agent, category, rating, answers and bonus.
QStringList tempiSavCells(const TempiSavRow& row, bool masked);

/// The rows that the display scope leaves; all of them without one.
QList<TempiSavRow> tempiSavVisibleRows(const std::optional<TempiSavResult>& result,
                                       const std::optional<QSet<QString>>& visible);

} // namespace tempi
