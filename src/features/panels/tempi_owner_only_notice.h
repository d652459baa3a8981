// Stands in for a section that the user may not open.
#pragma once

#include "ui/kit/status_panel.h"

namespace tempi {

struct TempiOwnerOnlyNotice {
    View build(Context) const {
        return StatusPanel{
            .icon = Icons::lock, .tone = Tone::danger, .message = u"Section réservée au propriétaire."_s};
    }
};

} // namespace tempi
