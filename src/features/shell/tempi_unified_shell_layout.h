// Places the navigation, the header and the shown section. The last two keep their state as the window is resized.
#pragma once

#include "access/tempi_access_scope.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiUnifiedShellLayout {
    TempiUnifiedSection section = TempiUnifiedSection::overview;
    TempiAccessScope accessScope;
    Callback<TempiUnifiedSection> onSelect;
    /// As wide as the content, and as high as it asks. It brings its own ground and margins.
    View header;
    View content;

    View build(Context) const;
};

} // namespace tempi
