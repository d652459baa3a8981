// The tutorial mode's switch: masks identities on this computer, and changes nothing on the server.
#pragma once

#include "ui/view/view.h"

namespace tempi {

/// Follows the masking switch, which every view that watches it follows in turn.
struct TempiPrivacyMaskingSettingsCard {
    View build(Context context) const;
};

} // namespace tempi
