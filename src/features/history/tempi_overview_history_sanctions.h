// Reads the sanctions of the overview's month once, for every calendar below that asks for the same.
#pragma once

#include "features/history/tempi_history_sanctions_builder.h"
#include "viewmodel/page_cache/tempi_scoped_cache_key.h"

namespace tempi {

/// It reads only while a calendar uses it, for the user and the workspace of `cacheKey`, and between writes.
struct TempiOverviewHistorySanctions {
    std::shared_ptr<AdminTempiroVm> viewModel;
    TempiScopedCacheKey cacheKey;
    View child;

    static std::shared_ptr<ViewState> createState();
};

namespace TempiCalendarSanctionsView {

/// The builder's content on the overview's ledger when that is the same calendar's, else the builder itself.
View inOverview(TempiHistorySanctionsBuilder builder, const Context& context);

} // namespace TempiCalendarSanctionsView

} // namespace tempi
