/*
 * Lays cards out as a plain column or as a mosaic, and builds the two-segment switch between them.
 * The mosaic takes its column count from the width it is given, then places the cards in order,
 * measuring each one before the next can choose its column.
 */
#include "ui/kit/tempi_management_collection.h"

#include "ui/kit/choices.h"
#include "ui/view/views.h"

namespace tempi {

namespace {

constexpr int kMosaicGap = 12;
constexpr int kListGap = 8;
constexpr int kThreeColumnsFrom = 1100;
constexpr int kTwoColumnsFrom = 700;

/// Each card goes to the column that ends highest, the leftmost of equals.
struct Masonry {
    int gap = 0;
    Views children;

    QSize arrange(Constraints constraints, LayoutChildren placed) const {
        if (!constraints.boundsWidth()) return stacked(constraints, placed);
        const int width = constraints.max.width();
        const int columns = tempiManagementColumns(width);
        // Edges are computed from the whole width, so rounding is spread and the last column ends
        // exactly at the right. For 1100 with a gap of 12, the lefts are 0, 370 and 741, and the
        // widths 358, 359 and 359.
        const auto leftOf = [&](int column) { return (width + gap) * column / columns; };
        const auto widthOf = [&](int column) { return std::max(0, leftOf(column + 1) - leftOf(column) - gap); };
        QList<int> bottoms(columns, 0);
        for (const LayoutChild& card : placed) {
            const auto column = int(std::ranges::min_element(bottoms) - bottoms.begin());
            const int cardWidth = widthOf(column);
            const int height = card.layout({{cardWidth, 0}, {cardWidth, kUnbounded}}).height();
            card.moveTo({leftOf(column), bottoms[column]});
            bottoms[column] += height + gap;
        }
        // Each bottom includes the gap after its last card, taken off here; without cards the
        // height stays at 0 rather than -12.
        return constraints.fit({width, std::max(0, *std::ranges::max_element(bottoms) - gap)});
    }

    // Where the width is not bounded, as in a sideways scroll, the cards keep their own.
    QSize stacked(Constraints constraints, LayoutChildren placed) const {
        QSize size(0, 0);
        for (const LayoutChild& card : placed) {
            // Dividing an unbounded width into columns has no meaning, so each card is measured
            // loosely and the widest sets the width.
            const QSize own = card.layout(constraints.loosened());
            card.moveTo({0, size.height()});
            size = {std::max(size.width(), own.width()), size.height() + own.height() + gap};
        }
        return constraints.fit({size.width(), std::max(0, size.height() - gap)});
    }
};

} // namespace

int tempiManagementColumns(int width) {
    if (width >= kThreeColumnsFrom) return 3;
    return width >= kTwoColumnsFrom ? 2 : 1;
}

View TempiManagementCollection::build(Context) const {
    if (cards.isEmpty()) return {};
    if (mosaic) return Tagged{.name = name, .child = Masonry{.gap = kMosaicGap, .children = cards}};
    return Column{.name = name, .gap = kListGap, .children = cards};
}

View TempiManagementLayoutSwitch::build(Context) const {
    // Segment 1 is the mosaic, in the order of the choices. An empty `onChanged` must stay empty
    // here: wrapping it would hand over a callback that looks set and calls nothing.
    return Segmented{.name = name,
                     .choices = {{.label = u"Liste"_s, .icon = Icons::view_list, .name = u"tempi-layout-list"_s},
                                 {.label = u"Mosaïque"_s, .icon = Icons::grid_view, .name = u"tempi-layout-mosaic"_s}},
                     .selected = mosaic ? 1 : 0,
                     .onChanged = onChanged ? Callback<int>([report = onChanged](int segment) { report(segment == 1); })
                                            : Callback<int>()};
}

} // namespace tempi
