// Where the features are put into the shell: the header, and each section's panel.
#pragma once

#include "features/performance/tempi_performance_actions.h"
#include "features/shell/tempi_unified_shell.h"

namespace tempi {

/// The performance page's refresh and export go into the header through `performanceActions`.
View tempiDashboardHeader(const TempiShellSlot& slot,
                          const std::shared_ptr<TempiPerformanceActionsController>& performanceActions);

/// Whether a page key still names the signed-in user and the selected workspace. Until the key follows a change of
/// either, the team's performance is not shown, so that no other account's or workspace's figures appear.
bool tempiPerformanceKeyIsCurrent(const TempiScopedCacheKey& pageKey, const OptionalText& workspaceId,
                                  const OptionalText& userUid);

struct TempiUnifiedSectionContent {
    TempiShellSlot slot;
    std::shared_ptr<TempiPerformanceActionsController> performanceActions;

    View build(Context) const;
};

} // namespace tempi
