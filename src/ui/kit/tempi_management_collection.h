// How the management pages arrange their cards, a list or a mosaic, and the switch between the two.
#pragma once

#include "ui/view/view.h"

namespace tempi {

/// The columns of a mosaic as wide as `width`: three from 1100, two from 700, else one.
int tempiManagementColumns(int width);

/// One card under the other, or a mosaic that packs cards of unequal height into columns. It does not scroll by
/// itself, and shows nothing without cards: its page says why.
struct TempiManagementCollection {
    QString name;
    Views cards;
    bool mosaic = false;

    View build(Context) const;
};

/// "Liste" or "Mosaïque"; the callback hears whether the mosaic is chosen.
struct TempiManagementLayoutSwitch {
    QString name = u"tempi-management-layout"_s;
    bool mosaic = false;
    Callback<bool> onChanged;

    View build(Context) const;
};

} // namespace tempi
