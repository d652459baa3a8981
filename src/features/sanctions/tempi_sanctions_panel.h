// The sanctions page: the period's ledger of the selected workspace, by agent or by day, with the writes that a
// manager may make on it and, below, the rules that produce it.
#pragma once

#include "domain/people/tempi_agent_display_scope.h"
#include "features/panels/tempi_managed_page.h"

namespace tempi {

struct TempiSanctionsPanel : TempiManagedPage {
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
