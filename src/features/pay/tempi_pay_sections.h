// The pay sections as the shell shows them: each page inside the dashboard's choice of team and member.
#pragma once

#include "features/shell/tempi_unified_shell.h"

namespace tempi {

View tempiBonusSection(const TempiShellSlot& slot, const TempiScopedCacheKey& pageKey);
View tempiPayslipsSection(const TempiShellSlot& slot, const TempiScopedCacheKey& pageKey);
View tempiReliquatsSection(const TempiShellSlot& slot, const TempiScopedCacheKey& pageKey);
View tempiSavSection(const TempiShellSlot& slot, const TempiScopedCacheKey& pageKey);

} // namespace tempi
