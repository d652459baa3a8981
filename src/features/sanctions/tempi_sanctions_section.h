// The sanctions section as the shell shows it: the page inside the dashboard's choice of team and member.
#pragma once

#include "features/shell/tempi_unified_shell.h"

namespace tempi {

View tempiSanctionsSection(const TempiShellSlot& slot, const TempiScopedCacheKey& pageKey);

} // namespace tempi
