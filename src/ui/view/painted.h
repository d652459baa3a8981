// One widget for something dense: a timeline, a month of cards, a chart.
#pragma once

#include "ui/view/gestures.h"
#include "ui/view/tooltip.h"
#include "ui/view/view.h"

class QPainter;

namespace tempi {

/// A part of a painted view that can be pointed at. Where regions overlap, the last one counts.
struct HitRegion {
    QString name;
    QRectF area;
    /// What a screen reader says; tests find it like visible text.
    QString label;
    /// Called only when the tooltip is wanted.
    std::function<QString()> tooltip;
    Gestures gestures;
};

struct Canvas {
    QSizeF size;
    /// Device pixels per logical pixel.
    double scale = 1;
    /// Indexes into the regions, or -1.
    int hovered = -1;
    int focused = -1;
    /// The area of the hovered region, else of the focused one.
    std::optional<QRectF> marked;
    /// The part being painted, where it is not the whole: what lies wholly outside it may be left out.
    std::optional<QRectF> exposed;

    QRectF area() const { return {QPointF(), size}; }
    /// Whether painting within `part` can show.
    bool shows(const QRectF& part) const { return !exposed || exposed->intersects(part); }

    /// The nearest edge between device pixels.
    double snap(double position) const { return std::round(position * scale) / scale; }
};

/// Takes all the bounded room along an axis whose size is not given. Painting can come between a change of state and
/// the next build, so `paint` and `regions` capture values, not the state. The arrow keys step through the regions.
struct Painted {
    QString key;
    QString name;
    QString label;
    std::optional<int> width;
    std::optional<int> height;
    std::function<int(int width)> heightForWidth;
    /// While it stays the same, and is not empty, a new build paints nothing again.
    QString paintKey;
    /// Paints again and again while in sight; the painting reads `elapsed()`.
    bool animated = false;
    /// While animated, only these parts are painted again at each step; all of it when there are none.
    QList<QRectF> animatedAreas;
    Duration tooltipDelay = kTooltipDelay;
    std::function<void(QPainter&, const Canvas&)> paint;
    std::function<QList<HitRegion>(QSizeF)> regions;

    static std::shared_ptr<Element> createElement();
};

} // namespace tempi
