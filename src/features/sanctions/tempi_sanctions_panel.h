// The sanctions page: the period's ledger of the selected workspace, by agent or by day, with the writes that a
// manager may make on it and, below, the rules that produce it.
#pragma once

#include "core/date_time.h"
#include "data/tempi_api.h"
#include "domain/people/tempi_agent_display_scope.h"
#include "ui/kit/tempi_matrix_table.h"
#include "viewmodel/page_cache/tempi_page_data_cache.h"

namespace tempi {

struct TempiSanctionsPanel {
    std::shared_ptr<TempiService> service;
    QString workspaceId;
    DateRange period;
    std::shared_ptr<TempiPageDataCache> pageCache;
    TempiScopedCacheKey cacheKey;
    /// After a write: the shell drops what depends on sanctions.
    Callback<> onMutation;
    bool canManage = false;
    TempiMatrixPlace place;

    static std::shared_ptr<ViewState> createState();
};

/// Publishes the agent profiles of the section's member filter, and shows its child only once they are known.
struct TempiSanctionMemberScope {
    TempiAgentProfilesSource source;
    OptionalText workspaceId;
    /// One member's user id, or none for every one.
    OptionalText userFilter;
    View child;

    View build(Context context) const;

    /// What both this scope and the dashboard's display scope allow; none when neither restricts.
    static std::optional<QSet<QString>> of(const Context& context);
};

/// The keys under which the page caches its ledger and its directory of agents.
TempiScopedCacheKey tempiSanctionsLedgerKey(const TempiScopedCacheKey& sectionKey, const DateRange& period);
TempiScopedCacheKey tempiSanctionsDirectoryKey(const TempiScopedCacheKey& sectionKey);

} // namespace tempi
