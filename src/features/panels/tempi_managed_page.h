// What the dashboard hands a page that reads one period of a workspace through the page cache and that an owner may
// change: the sanctions page and the bonus page.
#pragma once

#include "core/date_time.h"
#include "data/tempi_api.h"
#include "ui/kit/tempi_matrix_table.h"
#include "viewmodel/page_cache/tempi_page_data_cache.h"

namespace tempi {

struct TempiManagedPage {
    std::shared_ptr<TempiService> service;
    OptionalText workspaceId;
    /// The dashboard's.
    DateRange period;
    std::shared_ptr<TempiPageDataCache> pageCache;
    TempiScopedCacheKey cacheKey;
    /// After a write: the shell drops what depends on it.
    Callback<> onMutated;
    /// The access is allowed and the viewer an owner.
    bool canManage = false;
    TempiMatrixPlace place;
};

} // namespace tempi
