// The dashboard's frame. It owns what outlives a change of section: which is shown, which are kept, and their timers.
#pragma once

#include "domain/schedule/tempi_schedule_matrix.h"
#include "ui/view/view.h"
#include "viewmodel/admin_tempiro_vm.h"
#include "viewmodel/page_cache/tempi_page_data_cache.h"

namespace tempi {

/// What the shell gives its header, and each of its sections, to be built from.
struct TempiShellSlot {
    /// For the header, the shown one.
    TempiUnifiedSection section = TempiUnifiedSection::overview;
    std::shared_ptr<AdminTempiroVm> viewModel;
    TempiAccessScope accessScope;
    std::shared_ptr<TempiPageDataCache> pageCache;
    TempiScopedCacheKey baseKey;
    /// The profile that the agents' page opens on arrival.
    OptionalText focusedAgentProfileId;

    // These three do nothing once the shell is gone.

    /// Opens the agent's profile or, given false, their productivity.
    Callback<TempiScheduleAgent, bool> openPlanningAgent;
    /// For this section to report that it has written something.
    Callback<TempiCacheMutation> onMutation;
    /// Does nothing either while another operation runs.
    Task<> clearAllCaches;
};

/// Its parent builds it anew whenever the view model notifies.
struct TempiUnifiedShell {
    std::shared_ptr<AdminTempiroVm> viewModel;
    TempiAccessScope accessScope;
    /// The signed-in user's uid.
    QString ownUserKey;
    std::shared_ptr<TempiPageDataCache> pageCache;
    TempiUnifiedSection initialSection = TempiUnifiedSection::overview;
    std::function<View(const TempiShellSlot&)> header;
    /// Also asked for a first section that the user may not open.
    std::function<View(const TempiShellSlot&)> content;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
