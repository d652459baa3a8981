// Where the features are put into the shell: the header, and each section's panel.
#pragma once

#include "features/shell/tempi_unified_shell.h"

namespace tempi {

View tempiDashboardHeader(const TempiShellSlot& slot);

struct TempiUnifiedSectionContent {
    TempiShellSlot slot;

    View build(Context) const;
};

} // namespace tempi
