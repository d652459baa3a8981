/*
 * Opens menus as overlays and answers with the index of the chosen item. `showMenu` takes the
 * frost once; its builder then makes the rows, limits the height of the panel and hands it to the
 * anchoring views, and a tap on a row closes the overlay with that row's index. Apart from that,
 * the code gives context menus their shape and colour, and turns the Up and Down keys into focus
 * moves.
 */
#include "ui/kit/menu.h"

#include <QKeyEvent>

#include "ui/kit/buttons.h"
#include "ui/kit/floating_panel.h"
#include "ui/kit/menu_panel.h"
#include "ui/kit/surfaces.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr int kNarrowest = 180;
constexpr int kWidest = 420;
/// A longer menu scrolls, unless there is more room than this under its anchor.
constexpr int kUsualHeight = 440;
constexpr int kEdgeMargin = 16;

/// Lays its child out at the width that it would take with no limit, so that rows which fill do not widen the menu.
struct NaturalWidth {
    View child;

    QSize arrange(Constraints constraints, LayoutChildren placed) const {
        // The first layout has no limits and only measures; its width is then fitted to the
        // constraints. The second fixes that width and leaves the height free up to the maximum.
        const int width = constraints.fit(placed.front().layout({})).width();
        return placed.front().layout({{width, 0}, {width, constraints.max.height()}});
    }
};

/// As tall as the room under the anchor, or as the usual height where that is less. Where neither side of the anchor
/// has the usual height, the menu keeps to the roomier side, so that it never covers what opened it.
int menuHeight(QRect anchor, int windowHeight) {
    // In a window 800 high, an anchor from 500 to 530 leaves 254 below and 484 above, so the menu
    // gets 440. In one 600 high, an anchor from 300 to 330 leaves 254 and 284, and the menu gets
    // 284.
    const int below = windowHeight - anchor.bottom() - kEdgeMargin;
    const int above = anchor.top() - kEdgeMargin;
    if (below >= kUsualHeight) return below;
    return std::min(kUsualHeight, std::max(below, above));
}

int firstToFocus(const QList<MenuItem>& items) {
    // A selected item that is enabled comes first, then the first enabled one. If none is enabled
    // the result is the number of items, which matches no row.
    const auto selected =
        std::ranges::find_if(items, [](const MenuItem& item) { return item.selected && item.enabled; });
    return int((selected != items.end() ? selected : std::ranges::find_if(items, &MenuItem::enabled)) - items.begin());
}

Views rowsOf(const QList<MenuItem>& items, const Close<int>& close, const TempiThemeColors& colors, int rowHeight) {
    const int focused = firstToFocus(items);
    Views rows;
    for (int i = 0; i < items.size(); ++i) {
        // Dividers take places in `rows` too, so a row is known by its index in `items`, and that
        // is what `close` receives.
        const MenuItem& item = items[i];
        if (item.dividerAbove) rows.append(Pad{{4, 4}, Divider{}});
        rows.append(ListRow{.name = item.name,
                            .title = item.label,
                            .subtitle = item.description,
                            .icon = item.icon,
                            .selected = item.selected,
                            .autofocus = i == focused,
                            .dimmed = !item.enabled,
                            .ink = item.tone == Tone::neutral ? QColor() : colors.tone(item.tone),
                            .onTap = tapIf(item.enabled, [=] { close(i); }),
                            .leading = item.leading,
                            .content = item.content,
                            .trailing = when(item.selected, CurrentMark{}),
                            .height = rowHeight});
    }
    return rows;
}

} // namespace

Future<std::optional<int>> showMenu(const Context& opener, const QList<MenuItem>& items, QRect anchor,
                                    MenuLayout layout) {
    // Captures copies, because the builder can run after the caller's references have ended. The
    // frost is taken now, while the menu is not yet on the page.
    const auto build = [opener, items, anchor, layout, frost = Frost::of(opener)](Context context, Close<int> close) {
        // This `anchor` hides the outer one: the size limits follow the rectangle that the builder
        // is called with, not the one given at opening.
        const auto placed = [=](QRect anchor) -> View {
            const View rows =
                Column{.gap = layout.rowGap, .children = rowsOf(items, close, tempiColors(context), layout.rowHeight)};
            const int windowHeight = context.windowSize().height();
            // A width of 0 lets the rows decide, between 180 and 420. An anchor wider than that
            // sets both limits: one of 500 gives a menu of exactly 500.
            const bool natural = layout.width == 0;
            return Anchored{.anchor = anchor,
                            .gap = layout.gap,
                            .margin = layout.margin,
                            .flips = layout.flips,
                            .minWidth = natural ? std::max(kNarrowest, anchor.width()) : layout.width,
                            .maxWidth = natural ? std::max(kWidest, anchor.width()) : layout.width,
                            .child = MenuPanel{.name = layout.name,
                                               .frost = frost,
                                               .maxHeight = layout.flips ? menuHeight(anchor, windowHeight)
                                                                         : windowHeight - 2 * layout.margin,
                                               .padding = layout.padding,
                                               .child = natural ? View(NaturalWidth{rows}) : rows}};
        };
        return TempiOpenerAnchor{.opener = opener, .anchor = anchor, .builder = placed};
    };
    return showOverlay<int>(opener, {}, build);
}

MenuShape tempiContextMenuShape(const Context& context) {
    return {16, withAlpha(tempiColors(context).accent, 0.46)};
}

QColor tempiContextMenuColor(const Context& context) {
    const auto& colors = tempiColors(context);
    return colors.isDark() ? colors.surface2 : colors.surface;
}

View ArrowNavigation::build(Context context) const {
    // Both arrows are consumed and other keys are left unused. Repeats are let through, so holding
    // an arrow keeps moving the focus.
    const auto step = [context](const QKeyEvent& event) {
        if (event.key() != Qt::Key_Down && event.key() != Qt::Key_Up) return false;
        context.moveFocus(event.key() == Qt::Key_Down);
        return true;
    };
    return Interactive{.onKey = step, .child = child};
}

} // namespace tempi
