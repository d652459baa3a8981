// Decides whether the shell may be shown for the selected workspace.
#pragma once

#include "features/shell/tempi_unified_shell.h"

namespace tempi {

struct TempiTeamScopedDashboard {
    TempiUnifiedShell shell;
    Callback<QString> onWorkspaceOpened;

    View build(Context) const;
};

} // namespace tempi
