#include "features/agent_hub/tempi_agent_hub_palette.h"

#include "ui/kit/theme.h"

namespace tempi {

TempiAgentHubPalette TempiAgentHubPalette::fromContext(const Context& context) {
    const auto& colors = tempiColors(context);
    if (!colors.isDark())
        return {.gradient = {Qt::white, QColor(0xFFF4F7), QColor(0xFFE5EC)},
                .border = withAlpha(QColor(0xE91E63), 0.22),
                .foreground = colors.text,
                .mutedForeground = colors.muted,
                .pillForeground = colors.text};
    return {.gradient = {QColor(0x190009), QColor(0x3B0618), QColor(0xA00832)},
            .border = withAlpha(QColor(0xFF1A53), 0.35),
            .foreground = colors.text,
            // The theme's own muted colour is too faint on the red end.
            .mutedForeground = mixed(colors.muted, colors.text, 0.5),
            .pillForeground = colors.text};
}

} // namespace tempi
