#include "ui/kit/icon.h"

#include <QPainter>

#include "core/process_wide.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

/// Each icon shaped once for each size, kept apart from the shared lines of text: a page of many words, as the
/// overview's month is, pushed them out of those, and they were shaped again at their next paint. The icons and sizes
/// that the pages use are a few hundred at most.
struct ShapedIcons {
    QHash<quint64, std::shared_ptr<const ShapedLine>> lines;
};

const ShapedLine& shapedIcon(Icons icon, int size) {
    auto& line = processWide<ShapedIcons>().lines[quint64(icon) << 32 | quint32(size)];
    if (!line) {
        const auto glyph = char32_t(icon);
        line = std::make_shared<const ShapedLine>(QString::fromUcs4(&glyph, 1), iconFont(size));
    }
    return *line;
}

} // namespace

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
    // The colour is the pen's.
    const QPen pen = painter.pen();
    painter.setPen(color);
    shapedIcon(icon, size).draw(painter, area.center() + QPointF(-size / 2.0, size / 2.0));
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
