// The colours of the agent hub's banner.
#pragma once

#include <QColor>
#include <array>

#include "ui/view/context.h"

namespace tempi {

struct TempiAgentHubPalette {
    /// From left to right.
    std::array<QColor, 3> gradient;
    QColor border;
    QColor foreground;
    QColor mutedForeground;
    QColor pillForeground;

    static TempiAgentHubPalette fromContext(const Context& context);
};

} // namespace tempi
