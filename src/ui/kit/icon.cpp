#include "ui/kit/icon.h"

#include <QPainter>

#include "ui/view/views.h"

namespace tempi {

void paintIcon(QPainter& painter, Icons icon, const QRectF& area, const QColor& color) {
    const int size = qRound(std::min(area.width(), area.height()));
    if (size <= 0) return;
    QFont font(u"Material Icons"_s);
    font.setPixelSize(size);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    const auto glyph = char32_t(icon);

    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(area.center() + QPointF(-size / 2.0, size / 2.0), QString::fromUcs4(&glyph, 1));
    painter.restore();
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
