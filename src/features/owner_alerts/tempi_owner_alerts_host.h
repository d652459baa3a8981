// Tells an owner what to fix in a workspace, the first time that they open it in a run of the program.
#pragma once

#include "core/text.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiOwnerAlertsHost {
    OptionalText workspaceId;
    bool enabled = false;
    View child;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
