#include "ui/view/frame.h"

#include <QCache>
#include <QPainter>
#include <QPixmap>

#include "core/process_wide.h"

namespace tempi {
namespace {

/// What a drawn frame is found by: its look, in device pixels, and its size where that is not the least.
struct Model {
    QRgb fill = 0;
    QRgb border = 0;
    int borderPixels = 0;
    double radius = 0;
    double scale = 1;
    QSize pixels;

    bool operator==(const Model&) const = default;
};

size_t qHash(const Model& model, size_t seed = 0) {
    return qHashMulti(seed, model.fill, model.border, model.borderPixels, model.radius, model.scale,
                      model.pixels.width(), model.pixels.height());
}

/// The frames drawn so far, the least recently used going first past some 4 MB: most are a few kilobytes.
struct Models {
    static constexpr qsizetype kMostKilobytes = 4 * 1024;
    QCache<Model, QPixmap> pixmaps{kMostKilobytes};
};

int borderPixels(const FrameLook& look, double scale) {
    return look.border.isValid() ? int(std::max(1.0, std::floor(look.borderWidth * scale))) : 0;
}

/// A part of a frame along one axis, in device pixels: where it is taken from in the model, and where it goes.
struct Span {
    int from = 0;
    int length = 0;
    int to = 0;
    int reach = 0;

    bool stretched() const { return length != reach; }
};

/// Along an axis of `pixels`, with corners of `corner` pixels: the corners and the edge between them stretched, or the
/// whole length copied where it holds no more than the corners.
std::vector<Span> spansAlong(int pixels, int corner) {
    if (pixels <= 2 * corner + 1) return {{0, pixels, 0, pixels}};
    return {{0, corner, 0, corner},
            {corner, 1, corner, pixels - 2 * corner},
            {corner + 1, corner, pixels - corner, corner}};
}

bool isWhole(double pixels) {
    return std::abs(pixels - std::round(pixels)) < 1e-6;
}

/// Whether `area` lies on whole device pixels, moved by the painter by whole device pixels alone, where copied corners
/// are as drawn.
bool onWholePixels(const QTransform& transform, const QRectF& area, double scale) {
    return transform.type() <= QTransform::TxTranslate && isWhole((transform.dx() + area.left()) * scale) &&
           isWhole((transform.dy() + area.top()) * scale) && isWhole(area.width() * scale) &&
           isWhole(area.height() * scale);
}

QPixmap drawnModel(const Model& model, const FrameLook& look) {
    auto& pixmaps = processWide<Models>().pixmaps;
    if (const QPixmap* found = pixmaps.object(model)) return *found;
    auto pixmap = std::make_unique<QPixmap>(model.pixels);
    pixmap->setDevicePixelRatio(model.scale);
    pixmap->fill(Qt::transparent);
    QPainter painter(pixmap.get());
    painter.setRenderHint(QPainter::Antialiasing);
    drawFrameOutline(painter, QRectF(QPointF(), QSizeF(model.pixels) / model.scale), model.scale, look);
    painter.end();
    const qsizetype kilobytes = std::max<qsizetype>(1, qsizetype(model.pixels.width()) * model.pixels.height() / 256);
    const QPixmap drawn = *pixmap;
    pixmaps.insert(model, pixmap.release(), kilobytes);
    return drawn;
}

} // namespace

void drawFrameOutline(QPainter& painter, const QRectF& area, double scale, const FrameLook& look) {
    painter.setRenderHint(QPainter::Antialiasing);
    const bool bordered = look.border.isValid();
    const double width = bordered ? borderPixels(look, scale) / scale : 0;
    const QRectF shape = area.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    const double radius = std::min({look.radius, shape.width() / 2, shape.height() / 2});
    painter.setPen(bordered ? QPen(look.border, width) : QPen(Qt::NoPen));
    painter.setBrush(look.fill);
    painter.drawRoundedRect(shape, radius, radius);
}

void paintFrame(QPainter& painter, const QRectF& area, double scale, const FrameLook& look) {
    if (!look.border.isValid() && look.radius <= 0) return painter.fillRect(area, look.fill);
    const QSize pixels = (area.size() * scale).toSize();
    const bool plain = look.fill.style() == Qt::SolidPattern || look.fill.style() == Qt::NoBrush;
    if (pixels.isEmpty() || !plain || !onWholePixels(painter.transform(), area, scale))
        return drawFrameOutline(painter, area, scale, look);

    const int border = borderPixels(look, scale);
    // Far enough in that the rounding and its softened edge are behind, so that the line between is a straight edge.
    const int corner = int(std::ceil(look.radius * scale + border / 2.0)) + 1;
    const auto across = spansAlong(pixels.width(), corner);
    const auto down = spansAlong(pixels.height(), corner);
    const Model model{.fill = look.fill.style() == Qt::NoBrush ? 0 : look.fill.color().rgba(),
                      .border = look.border.isValid() ? look.border.rgba() : 0,
                      .borderPixels = border,
                      .radius = look.radius,
                      .scale = scale,
                      .pixels = {across.back().from + across.back().length, down.back().from + down.back().length}};
    const QPixmap drawn = drawnModel(model, look);
    const auto target = [&](const Span& x, const Span& y) {
        return QRectF(area.left() + x.to / scale, area.top() + y.to / scale, x.reach / scale, y.reach / scale);
    };
    for (const Span& y : down) {
        for (const Span& x : across) {
            // The inside is the fill alone, as the outline leaves it.
            if (x.stretched() && y.stretched())
                painter.fillRect(target(x, y), look.fill);
            else
                painter.drawPixmap(target(x, y), drawn, QRectF(x.from, y.from, x.length, y.length));
        }
    }
}

} // namespace tempi
