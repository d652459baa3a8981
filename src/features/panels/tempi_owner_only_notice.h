// Stands in for a section that the user may not open.
#pragma once

#include "ui/kit/surfaces.h"

namespace tempi {

struct TempiOwnerOnlyNotice {
    View build(Context) const {
        return EmptyState{.title = u"Section réservée au propriétaire."_s, .icon = Icons::lock};
    }
};

} // namespace tempi
