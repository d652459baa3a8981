/*
 * Lays out a labelled figure beside its icon, and a strip that scrolls sideways once it is too
 * narrow for its child.
 */
#include "ui/kit/tempi_inline_metric.h"

#include "ui/kit/theme.h"
#include "ui/view/views.h"

namespace tempi {

View TempiInlineMetric::build(Context context) const {
    // The label and tooltip carry the whole text, since both lines shown are limited to one line.
    const QString spoken = label + u" : " + value;
    const View words = Column{.align = Cross::start,
                              .children = {Muted{.text = label, .maxLines = 1},
                                           Text{.text = value, .style = TempiTextStyles::strong(), .maxLines = 1}}};
    return Interactive{
        .label = spoken,
        .tooltip = spoken,
        .role = QAccessible::StaticText,
        .child = Row{.gap = 6, .children = {Icon{icon, 18, tempiColors(context).muted}, Flexible{.child = words}}}};
}

View TempiCompactPerformanceStrip::build(Context) const {
    return ByWidth{[minWidth = minWidth, child = child](Context, int width) -> View {
        const bool overflows = minWidth > width;
        // With a minWidth of 600, a width of 400 gives a 600 box that scrolls, and 800 gives a box
        // of 800.
        return Scroll{.axis = Qt::Horizontal,
                      .child = Box{.width = overflows || width == kUnbounded ? minWidth : width, .child = child}};
    }};
}

} // namespace tempi
