// The agent hub for whoever the overview shows: the signed-in user with their actions, or another member, read-only.
#pragma once

#include "ui/kit/tempi_platform_filter_bar.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

struct TempiScopedAgentHub {
    std::shared_ptr<AdminTempiroVm> vm;
    OptionalText workspaceId;
    OptionalText selectedUserUid;
    OptionalText currentUserUid;
    /// Already masked where it must be.
    OptionalText selectedMemberLabel;
    TempiAgentPlatformFilter platformFilter = TempiAgentPlatformFilter::all;
    /// None while the online members are not known.
    std::optional<TempiPlatformCounts> deviceCounts;
    std::optional<Instant> lastActivityAt;
    QString connectionLabel;
    Callback<TempiAgentPlatformFilter> onPlatformChanged;
    Task<> onRefresh;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
