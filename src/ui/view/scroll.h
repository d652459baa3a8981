// Scrolling, and lists that build only what is in sight.
#pragma once

#include "ui/view/view.h"

namespace tempi {

/// How thick a scroll bar is: what a child leaves free at its right edge where an upright bar would hide it.
inline constexpr int kScrollBarThickness = 10;

/// As large as its child, up to the room there is; the rest is reached by scrolling. An upright bar lies over the
/// child's right edge, a sideways one takes a line of its own below it.
struct Scroll {
    QString key;
    QString name;
    Qt::Orientation axis = Qt::Vertical;
    Insets padding;
    bool showsBar = true;
    View child;

    static std::shared_ptr<Element> createElement();
};

/// A column, anywhere inside a Scroll, of which only the rows in or near sight exist. The others count as
/// `rowHeight` until they have been seen.
struct LazyList {
    QString key;
    QString name;
    int count = 0;
    int rowHeight = 40;
    int gap = 0;
    std::function<View(int index)> builder;

    static std::shared_ptr<Element> createElement();
};

/// A Grid built the same way.
struct LazyGrid {
    QString key;
    QString name;
    int count = 0;
    int minItemWidth = 0;
    int maxColumns = kUnbounded;
    int rowHeight = 200;
    int gap = 0;
    std::function<View(int index)> builder;

    View build(Context) const;
};

} // namespace tempi
