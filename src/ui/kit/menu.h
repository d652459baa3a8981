// Menus. A click beside one, or Escape, closes it with no result.
#pragma once

#include "core/future.h"
#include "ui/kit/icon.h"
#include "ui/kit/theme.h"

namespace tempi {

struct MenuItem {
    QString name;
    QString label;
    Icons icon = Icons::none;
    bool selected = false;
    QString description;
    bool enabled = true;
    Tone tone = Tone::neutral;
    bool dividerAbove = false;
    /// In place of the icon.
    View leading;
    /// In place of the icon, the label and the description; the label still names the row.
    View content;
};

/// How a menu is laid out, for one whose own measures differ from the usual ones.
struct MenuLayout {
    QString name = u"tempi-menu"_s;
    /// As wide as its rows, between 180 and 420, without one.
    int width = 0;
    /// From the window's edges, which it stays inside.
    int margin = 8;
    /// Between the anchor and the menu.
    int gap = 4;
    /// Opens above its anchor where there is too little room below, rather than moving up over it.
    bool flips = true;
    int rowHeight = kControlHeight;
    int rowGap = 1;
    int padding = 6;
};

/// Opens under `anchor`, in the window's coordinates and at least as wide, and answers the chosen item's index.
Future<std::optional<int>> showMenu(const Context& opener, const QList<MenuItem>& items, QRect anchor,
                                    MenuLayout layout = {});

template <class T>
struct MenuEntry {
    T value;
    MenuItem item;
};

/// Opens at `anchor`, in the window's coordinates, and answers the chosen entry's value.
template <class T>
Future<std::optional<T>> tempiShowMenuOf(Context opener, QList<MenuEntry<T>> entries, QRect anchor,
                                         MenuLayout layout = {}) {
    QList<MenuItem> items;
    for (const auto& entry : entries) items.append(entry.item);
    const auto index = co_await showMenu(opener, items, anchor, layout);
    co_return index ? std::optional<T>(entries[*index].value) : std::nullopt;
}

/// Opens at `position`, in the window's coordinates, and answers the chosen entry's value.
template <class T>
Future<std::optional<T>> tempiShowContextMenu(Context opener, QList<MenuEntry<T>> entries, QPoint position) {
    return tempiShowMenuOf(opener, std::move(entries), QRect(position, QSize(1, 1)));
}

/// The look of a menu, for one that is built elsewhere.
struct MenuShape {
    double radius;
    QColor border;
};
MenuShape tempiContextMenuShape(const Context& context);
QColor tempiContextMenuColor(const Context& context);

/// Lets the up and down arrows move the focus among the rows inside.
struct ArrowNavigation {
    View child;

    View build(Context context) const;
};

} // namespace tempi
