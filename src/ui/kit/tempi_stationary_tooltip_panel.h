// The panel of a stationary tooltip, and the rule that sets it beside its view.
#pragma once

#include "ui/kit/floating_panel.h"
#include "ui/view/text.h"

namespace tempi {

/// Below `anchor` (in the window's coordinates), or above it where there is no room below; never nearer than 12 to an
/// edge of the window, and 280 wide at most.
struct TempiStationaryTooltipLayout {
    QRect anchor;
    View child;

    View build(Context) const;
};

/// Frosted, it lets the pointer through, so that it never takes the hover from the view that it explains. A message
/// taller than the window scrolls.
struct TempiStationaryTooltipPanel {
    QRect anchor;
    QString message;
    /// Taken as it opens.
    Frost frost;

    View build(Context context) const;
};

/// Every line ends with a break, and one that begins with "SA :" or "SD :" has that prefix in bold.
Text tempiStationaryTooltipText(const QString& message, const TextStyle& style);

} // namespace tempi
