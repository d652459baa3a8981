// The round chips that filter by kind of device, and the icon and colour that stand for each kind.
#pragma once

#include <optional>

#include "domain/activity/tempi_agent_platform.h"
#include "ui/kit/icon.h"
#include "ui/kit/theme.h"

namespace tempi {

Icons tempiAgentPlatformIcon(TempiAgentPlatformFilter platform);
QColor tempiAgentPlatformColor(const Context& context, TempiAgentPlatformFilter platform);

/// The count at the corner of a round filter chip, bordered in the chip's colour.
View tempiFilterCountBadge(int count, QColor hue, const TempiThemeColors& colors);

struct TempiPlatformCounts {
    int all = 0;
    int windows = 0;
    int android = 0;
    int other = 0;
};

/// Reports a tap on any chip, the selected one included.
struct TempiAgentsPlatformFilterBar {
    TempiAgentPlatformFilter selected = TempiAgentPlatformFilter::all;
    /// None while they are not known: the chips then show no count rather than one of nobody.
    std::optional<TempiPlatformCounts> counts;
    bool showOther = true;
    Callback<TempiAgentPlatformFilter> onChanged;
    /// After the Android chip.
    View trailing;

    View build(Context) const;
};

} // namespace tempi
