// The navigation of a narrow window: one line that names the section, and opens a sheet with the others.
#pragma once

#include "access/tempi_access_scope.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiMobileSectionBar {
    TempiUnifiedSection section = TempiUnifiedSection::overview;
    TempiAccessScope accessScope;
    Callback<TempiUnifiedSection> onSelect;

    View build(Context context) const;
};

} // namespace tempi
