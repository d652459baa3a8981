// The way out of a page that only says where things stand.
#pragma once

#include "ui/view/view.h"

namespace tempi {

/// Opens "/my".
struct TempiHomeButton {
    View build(Context context) const;
};

} // namespace tempi
