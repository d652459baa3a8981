/*
 * Takes a small blurred picture of the page and paints panels over it. `Frost::of` renders the
 * page once at a reduced size and shrinks the result further; `FloatingPanel` stretches that
 * picture back to the size of the window, lines it up with the page behind, and lays a translucent
 * fill and an edge over it. Without a picture the fill goes on as it is.
 */
#include "ui/kit/floating_panel.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/kit/theme.h"
#include "ui/view/element.h"
#include "ui/view/view_host.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr double kFrostOpacity = 0.75;
constexpr int kBlurReduction = 64;
constexpr int kPaintReduction = 8;
constexpr int kShadowReach = 20;
constexpr int kShadowDrop = 6;

void paintShadow(QPainter& painter, const QRectF& panel, double radius) {
    painter.setBrush(Qt::NoBrush);
    for (int ring = -kShadowDrop; ring < kShadowReach - kShadowDrop; ring += 2) {
        // The cube makes the shadow fade fast: ring -6 has nearness 1 and opacity 0.2, while ring
        // 4 has nearness 0.5 and opacity 0.025.
        const double nearness = 1 - double(ring + kShadowDrop) / kShadowReach;
        painter.setPen(QPen(withAlpha(Qt::black, 0.2 * nearness * nearness * nearness), 2));
        // The last ring is 12, so the lowest stroke ends 12 + 6 + 1 = 19 below the panel, within
        // the reach of 20. A greater drop or pen width needs a greater reach.
        painter.drawRoundedRect(panel.adjusted(-ring, kShadowDrop - ring, ring, kShadowDrop + ring), radius + ring,
                                radius + ring);
    }
}

} // namespace

Frost Frost::of(const Context& context) {
    const auto element = context.element();
    if (!element || !element->host().updatesEnabled()) return {};
    // Only the page: a tooltip or a menu that is about to close would leave its ghost in the blur.
    const Element* page = element->host().root().children().front().get();
    while (page && !page->widget()) page = page->onlyChild();
    if (!page) return {};
    // Painted small at once: the blur keeps nothing of the detail that a full-size picture would cost to paint.
    QWidget& widget = *page->widget();
    // A page of 1280 by 832 is painted at 160 by 104 and then shrunk to 20 by 13. The floor of 1
    // by 1 keeps a tiny page from giving an empty image.
    QImage small((widget.size() / kPaintReduction).expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    QPainter painter(&small);
    painter.scale(double(small.width()) / widget.width(), double(small.height()) / widget.height());
    widget.render(&painter, {}, {}, QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
    return {small.scaled((widget.size() / kBlurReduction).expandedTo({1, 1}), Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation)};
}

View FloatingPanel::build(Context context) const {
    const auto& colors = tempiColors(context);
    const auto paint = [context, window = context.windowSize(), blurred = frost.blurred, radius = radius,
                        overhang = restsOnBottom ? radius : 0, ground = fill.isValid() ? fill : colors.surface,
                        edge = border.isValid() ? border : colors.outline()](QPainter& painter, const Canvas& canvas) {
        // Takes the room for the shadow off again. A sheet's shape runs past its lower edge by the
        // radius, which puts the rounded lower corners out of the panel.
        const QRectF panel = canvas.area().adjusted(kShadowReach, kShadowReach, -kShadowReach, overhang - kShadowReach);
        paintShadow(painter, panel, radius);

        QPainterPath shape;
        shape.addRoundedRect(panel.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        if (!blurred.isNull()) {
            const QPointF windowOrigin = panel.topLeft() - context.bounds().topLeft();
            QBrush behind(blurred);
            // The scaling applies to the picture first and the shift after it, so the offset stays
            // in canvas units.
            behind.setTransform(
                QTransform::fromTranslate(windowOrigin.x(), windowOrigin.y())
                    .scale(double(window.width()) / blurred.width(), double(window.height()) / blurred.height()));
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.fillPath(shape, behind);
        }
        painter.fillPath(shape, blurred.isNull() ? ground : withAlpha(ground, kFrostOpacity));
        painter.strokePath(shape, QPen(edge));
    };
    // Negative, so that the painted layer sticks out of the panel on all four sides and has room
    // for the shadow.
    const int reach = -kShadowReach;
    return Stack{
        .children = {Positioned{{},
                                reach,
                                reach,
                                reach,
                                reach,
                                Painted{.paintKey = colors.surface.name() + fill.name(), .paint = paint}},
                     Surface{.padding = padding, .child = Provide{TempiTextStyles::body(colors.text), child}}}};
}

} // namespace tempi
