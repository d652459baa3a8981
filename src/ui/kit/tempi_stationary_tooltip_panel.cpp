/*
 * Builds the tooltip's panel: the message becomes text with bold prefixes, goes into a scrolling
 * floating panel, and is then anchored beside the view.
 */
#include "ui/kit/tempi_stationary_tooltip_panel.h"

#include "ui/kit/theme.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr int kGap = 8;
constexpr int kMargin = 12;
constexpr int kWidest = 280;
constexpr int kRadius = 6;
constexpr int kPadding = 12;
constexpr int kTextSize = 12;

} // namespace

View TempiStationaryTooltipLayout::build(Context) const {
    return Anchored{.anchor = anchor, .gap = kGap, .margin = kMargin, .maxWidth = kWidest, .child = child};
}

Text tempiStationaryTooltipText(const QString& message, const TextStyle& style) {
    Text text{.style = style};
    for (const QString& line : message.split(u'\n')) {
        // The span is added before the line, so the text's size at that moment is where the prefix
        // starts, and 4 is its length. For "Total" followed by "SA : 3", the text already holds
        // "Total" and a break, so the span is {6, 4}.
        if (line.startsWith(u"SA :") || line.startsWith(u"SD :"))
            text.spans.append({int(text.text.size()), 4, {.weight = 700}});
        // The break is added after the last line too, and an empty message gives a single break.
        text.text += line + u'\n';
    }
    return text;
}

View TempiStationaryTooltipPanel::build(Context context) const {
    // The theme's text colour fills the panel and its surface colour writes on it, which is how
    // the inversion follows the theme.
    const auto& colors = tempiColors(context);
    // The inverse of the surface: light on the dark themes, dark on the light one.
    const View panel =
        FloatingPanel{.name = u"tempi-stationary-tooltip-panel"_s,
                      .frost = frost,
                      .fill = colors.text,
                      .border = colors.text,
                      .radius = kRadius,
                      .padding = kPadding,
                      .child = Scroll{.child = tempiStationaryTooltipText(message, {kTextSize, 400, colors.surface})}};
    // The layer that ignores the pointer wraps only the panel, while the layout around it does the
    // placing.
    return TempiStationaryTooltipLayout{.anchor = anchor, .child = Layer{.ignoresPointer = true, .child = panel}};
}

} // namespace tempi
