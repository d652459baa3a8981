// The three occasions on which a whole dashboard page stops trusting what it has cached.
#pragma once

#include "viewmodel/admin_tempiro_vm.h"
#include "viewmodel/page_cache/tempi_page_data_cache.h"

namespace tempi {

/// The user asked for it. The view model keeps the figures that are on screen.
void tempiPurgeDashboardCaches(AdminTempiroVm& vm, TempiPageDataCache& pageCache);

/// Who may be seen in the workspace has changed, or is in doubt. Everything is dropped and read again.
void tempiPurgeWorkspaceScope(AdminTempiroVm& vm, TempiPageDataCache& pageCache, const QString& workspaceId);

/// A fraud decision has changed a member's figures. The dashboard reloads when they lie in the months that it shows.
void tempiApplyProductivityChange(AdminTempiroVm& vm, TempiPageDataCache& pageCache, const QString& actorUid,
                                  const TempiProductivityCacheChange& change);

} // namespace tempi
