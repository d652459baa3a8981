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
};

/// Opens under `anchor`, in the window's coordinates and at least as wide, and answers the chosen item's index.
Future<std::optional<int>> showMenu(const Context& opener, const QList<MenuItem>& items, QRect anchor);

template <class T>
struct MenuEntry {
    T value;
    MenuItem item;
};

/// Opens at `position`, in the window's coordinates, and answers the chosen entry's value.
template <class T>
Future<std::optional<T>> tempiShowContextMenu(Context opener, QList<MenuEntry<T>> entries, QPoint position) {
    QList<MenuItem> items;
    for (const auto& entry : entries) items.append(entry.item);
    const auto index = co_await showMenu(opener, items, QRect(position, QSize(1, 1)));
    co_return index ? std::optional<T>(entries[*index].value) : std::nullopt;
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
