#include "ui/kit/icon.h"

#include <QPainter>

#include "ui/view/views.h"

namespace tempi {

QFont iconFont(int size) {
    QFont font(u"Material Icons"_s);
    font.setPixelSize(size);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

void paintIcon(QPainter& painter, Icons icon, const QRectF& area, const QColor& color) {
    const int size = qRound(std::min(area.width(), area.height()));
    if (size <= 0) return;
    const auto glyph = char32_t(icon);
    // Shaped once for each icon and size; the colour is the pen's.
    const auto shaped = TextLayouts::shared().line(QString::fromUcs4(&glyph, 1), iconFont(size));
    const QPen pen = painter.pen();
    painter.setPen(color);
    shaped->draw(painter, area.center() + QPointF(-size / 2.0, size / 2.0));
    painter.setPen(pen);
}

View Icon::build(Context context) const {
    if (icon == Icons::none) return {};
    const auto around = context.find<TextStyle>();
    const QColor ink = color.isValid() || !around ? color : around->color;
    return Painted{.width = size,
                   .height = size,
                   .paintKey = QString::number(quint64(icon) << 32 | ink.rgba()),
                   .paint = [icon = icon, ink](QPainter& painter, const Canvas& canvas) {
                       paintIcon(painter, icon, canvas.area(), ink);
                   }};
}

View Dot::build(Context) const {
    return Surface{.fill = color, .radius = size / 2.0, .child = Box{.width = size, .height = size}};
}

} // namespace tempi
