// The navigation of a wide window: the sections in their groups, collapsible to a column of icons.
#pragma once

#include "access/tempi_access_scope.h"
#include "ui/view/view.h"

namespace tempi {

/// An entry is named "tempi-section-" and its section's name.
struct TempiUnifiedSidebar {
    TempiUnifiedSection section = TempiUnifiedSection::overview;
    TempiAccessScope accessScope;
    Callback<TempiUnifiedSection> onSelect;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
