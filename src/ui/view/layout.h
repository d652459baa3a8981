// The views that only place others. A parent hands down the least and greatest size, the child answers with its own.
#pragma once

#include <optional>

#include "ui/view/view.h"

namespace tempi {

/// Across the direction of a row or a column.
enum class Cross { start, center, end, stretch };

/// Along it. Anything but `start` takes all the room there is.
enum class Justify { start, center, end, spaceBetween };

/// Children side by side. As wide as they are, unless one is flexible. When they do not fit, the widest gives way.
struct Row {
    QString key;
    QString name;
    int gap = 0;
    Cross align = Cross::center;
    Justify justify = Justify::start;
    Views children;

    QSize arrange(Constraints constraints, LayoutChildren placed) const;
};

/// Children one under the other, by default all as wide as there is room.
struct Column {
    QString key;
    QString name;
    int gap = 0;
    Cross align = Cross::stretch;
    Justify justify = Justify::start;
    Views children;

    QSize arrange(Constraints constraints, LayoutChildren placed) const;
};

/// In a row or a column: takes its share of the room that the others leave. Without a child it is a spacer.
struct Expanded {
    QString key;
    int flex = 1;
    View child;

    QSize arrange(Constraints constraints, LayoutChildren placed) const;
};

/// In a row or a column: takes what it needs, up to its share of the room that the others leave.
struct Flexible {
    QString key;
    int flex = 1;
    View child;

    View build(Context) const { return child; }
};

/// A fixed space in a row or a column.
struct Gap {
    int extent = 0;

    QSize arrange(Constraints, LayoutChildren) const { return {extent, extent}; }
};

/// Children side by side, on as many lines as they need.
struct Wrap {
    QString key;
    QString name;
    int gap = 0;
    std::optional<int> lineGap;
    Cross align = Cross::center;
    Justify justify = Justify::start;
    Views children;

    QSize arrange(Constraints constraints, LayoutChildren placed) const;
};

/// Equal columns, as many as fit at `minItemWidth`, up to `maxColumns`. The items of a line are equally high.
struct Grid {
    QString key;
    QString name;
    int minItemWidth = 0;
    int maxColumns = kUnbounded;
    int gap = 0;
    Views children;

    QSize arrange(Constraints constraints, LayoutChildren placed) const;
};

int gridColumns(int width, int minItemWidth, int maxColumns, int gap);

/// Children above one another, the last on top. As large as the largest that is not Positioned.
struct Stack {
    QString key;
    QString name;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    Views children;

    QSize arrange(Constraints constraints, LayoutChildren placed) const;
};

/// In a stack: held at distances from its edges, and stretched between two opposite ones.
struct Positioned {
    QString key;
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> right;
    std::optional<int> bottom;
    View child;

    static Positioned fill(View child) { return {{}, 0, 0, 0, 0, std::move(child)}; }
    View build(Context) const { return child; }
};

struct Pad {
    Insets padding;
    View child;

    QSize arrange(Constraints constraints, LayoutChildren placed) const;
};

/// Sizes and limits, as far as the parent allows; kFill is all there is. With `align` the child may be smaller.
struct Box {
    QString key;
    QString name;
    std::optional<int> width;
    std::optional<int> height;
    int minWidth = 0;
    int maxWidth = kUnbounded;
    int minHeight = 0;
    int maxHeight = kUnbounded;
    Insets padding;
    std::optional<Qt::Alignment> align;
    View child;

    QSize arrange(Constraints constraints, LayoutChildren placed) const;
};

/// Takes all the bounded room there is and lets its child be as small as it likes.
struct Align {
    Qt::Alignment align = Qt::AlignCenter;
    View child;

    QSize arrange(Constraints constraints, LayoutChildren placed) const;
};

/// Takes all the bounded room there is and centres its child. When the child shrinks it keeps its top, so that what
/// lies under the caret or the pointer stays put; it moves up only to stay centred at the greatest height it has had,
/// and is centred again when the room changes.
struct CentredOnce {
    View child;

    static std::shared_ptr<Element> createElement();
};

/// As wide as there is room, and `ratio` times as wide as high.
struct AspectRatio {
    double ratio = 1;
    View child;

    QSize arrange(Constraints constraints, LayoutChildren placed) const;
};

/// Builds from the available width, which is kUnbounded in a row or a sideways scroll.
struct ByWidth {
    std::function<View(Context, int width)> builder;

    static std::shared_ptr<Element> createElement();
};

} // namespace tempi
