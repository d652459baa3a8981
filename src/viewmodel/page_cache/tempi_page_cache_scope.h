// The cache keys of what a view model shows at this moment.
#pragma once

#include "viewmodel/admin_tempiro_vm.h"
#include "viewmodel/page_cache/tempi_page_data_cache.h"

namespace tempi {

/// The base key, from which each page's is derived.
TempiScopedCacheKey tempiPageCacheScope(const TempiAccessScope& accessScope, const QString& actorUid,
                                        const AdminTempiroVm& vm);

/// The choices that only one page's data depends on.
TempiCacheFilters tempiUnifiedSectionFilters(TempiPageId page, const AdminTempiroVm& vm);

TempiScopedCacheKey tempiSectionPageKey(const TempiPageDataCache& cache, const TempiScopedCacheKey& baseKey,
                                        TempiUnifiedSection section, const AdminTempiroVm& vm);

} // namespace tempi
