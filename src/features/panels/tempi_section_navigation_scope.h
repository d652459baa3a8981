// How a panel asks the shell to open another section.
#pragma once

#include "access/tempi_access_scope.h"
#include "ui/view/context.h"

namespace tempi {

struct TempiSectionNavigationScope {
    Callback<TempiUnifiedSection> onSelect;
    TempiAccessScope accessScope;

    /// Does nothing outside a shell, or for a section that the user may not open.
    static void select(const Context& context, TempiUnifiedSection section) {
        const auto scope = context.peek<TempiSectionNavigationScope>();
        if (scope && scope->accessScope.canAccessSection(section)) scope->onSelect(section);
    }
};

} // namespace tempi
