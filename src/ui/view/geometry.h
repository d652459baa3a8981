// What layout speaks in: the sizes that a parent allows, and margins. All in logical pixels.
#pragma once

#include <algorithm>

#include <QRect>

namespace tempi {

/// A greatest size that is no limit. As a wanted size it means "all there is".
inline constexpr int kUnbounded = 1 << 23;
inline constexpr int kFill = kUnbounded;

struct Insets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr Insets() = default;
    constexpr Insets(int all) : Insets(all, all) {}
    constexpr Insets(int horizontal, int vertical) : Insets(horizontal, vertical, horizontal, vertical) {}
    constexpr Insets(int left, int top, int right, int bottom) : left(left), top(top), right(right), bottom(bottom) {}

    QSize size() const { return {left + right, top + bottom}; }
    bool operator==(const Insets&) const = default;
};

/// The least and the greatest size that a child may take.
struct Constraints {
    QSize min{0, 0};
    QSize max{kUnbounded, kUnbounded};

    static Constraints tight(QSize size) { return {size, size}; }

    bool boundsWidth() const { return max.width() < kUnbounded; }
    bool boundsHeight() const { return max.height() < kUnbounded; }
    QSize fit(QSize size) const { return size.boundedTo(max).expandedTo(min); }
    Constraints loosened() const { return {.max = max}; }
    Constraints transposed() const { return {min.transposed(), max.transposed()}; }

    /// The greatest size along each bounded axis, and `natural` along the others.
    QSize fill(QSize natural) const {
        return fit({boundsWidth() ? max.width() : natural.width(), boundsHeight() ? max.height() : natural.height()});
    }

    Constraints inset(Insets insets) const {
        const QSize inner = (max - insets.size()).expandedTo({0, 0});
        return {(min - insets.size()).expandedTo({0, 0}),
                {boundsWidth() ? inner.width() : kUnbounded, boundsHeight() ? inner.height() : kUnbounded}};
    }

    bool operator==(const Constraints&) const = default;
};

/// Where `inner` goes inside `outer`; an axis that `alignment` does not name is aligned to its start.
inline QPoint alignedIn(QSize outer, QSize inner, Qt::Alignment alignment) {
    const QSize free = outer - inner;
    return {alignment & Qt::AlignRight ? free.width() : (alignment & Qt::AlignHCenter ? free.width() / 2 : 0),
            alignment & Qt::AlignBottom ? free.height() : (alignment & Qt::AlignVCenter ? free.height() / 2 : 0)};
}

} // namespace tempi
