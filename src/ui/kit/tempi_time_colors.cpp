/*
 * Gives the colour of a productivity class and draws the entries of a chart's legend.
 */
#include "ui/kit/tempi_time_colors.h"

#include "ui/kit/theme.h"
#include "ui/view/views.h"

namespace tempi {

QColor tempiProductivityColor(const Context& context, const QString& productivity) {
    // These three are fixed, whatever the theme. A QColor made from such a number is opaque.
    if (productivity == u"productive") return QColor(0x43A047);
    if (productivity == u"neutral") return QColor(0xFB8C00);
    if (productivity == u"unproductive") return QColor(0xE53935);
    // Private time and any unknown class take theirs from the theme.
    return productivity == u"private" ? tempiColors(context).admin : tempiColors(context).muted;
}

View LegendItem::build(Context) const {
    return Row{.gap = 6,
               .children = {Surface{.fill = color, .radius = 3, .child = Box{.width = 10, .height = 10}},
                            Muted{.text = label, .maxLines = 1}}};
}

} // namespace tempi
