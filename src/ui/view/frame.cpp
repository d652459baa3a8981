#include "ui/view/frame.h"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <list>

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

/// Pixels of one colour side by side along a line of a drawn frame, and the colour that paints them as they were drawn.
struct Run {
    int from = 0;
    int length = 0;
    QColor color;
};

/// A frame drawn at its least size: the corners are copied from it, and each edge between them, whose lines do not
/// change along it, is filled line by line in the colours of its middle line of pixels.
struct Drawn {
    QPixmap pixmap;
    /// Down the middle column, and across the middle row.
    QList<Run> down;
    QList<Run> across;
    /// Whether every run paints its pixels exactly as drawn: otherwise the middle lines are stretched.
    bool exact = true;
};

/// The frames drawn so far, the least recently used going first past some 4 MB: most are a few kilobytes.
struct Models {
    static constexpr qsizetype kMostKilobytes = 4 * 1024;
    QCache<Model, Drawn> drawn{kMostKilobytes};
};

/// A frame whose fill changes across it, drawn whole at its size in device pixels.
struct WholeFrame {
    FrameLook look;
    double scale = 1;
    QPixmap pixmap;
};

/// Frames filled with a gradient: no part of one stands for another, so each is kept whole, the most recently used
/// first and no more than some 4 MB of them. A page shows a few, such as the banner above the overview, which is
/// painted again each time a figure on it changes.
struct WholeFrames {
    static constexpr qsizetype kMostBytes = 4 * 1024 * 1024;
    std::list<WholeFrame> kept;
};

/// The raster engine hands a blend of 96 rows or more to its threads, in pieces, and waits for them: for the edge of
/// a frame, a pixel or two wide, or the translucent inside of a card, waking them costs more than the blend, and on a
/// busy computer each waits for a processor. Filled in bands of fewer rows, each pixel is blended once, as it was, on
/// the thread that paints.
constexpr int kRowsOfABand = 64;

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

/// The colour whose solid fill composes as the drawn pixel `premultiplied` does, when there is one.
std::optional<QColor> colorOf(QRgb premultiplied) {
    QColor color = QColor::fromRgba64(qUnpremultiply(QRgba64::fromArgb32(premultiplied)));
    if (solidFillOf(color) == premultiplied) return color;
    return std::nullopt;
}

/// The `count` pixels of `image` from `first`, `step` apart, as runs of one colour.
QList<Run> runsOf(const QImage& image, QPoint first, QPoint step, int count, bool& exact) {
    QList<Run> runs;
    QRgb last = 0;
    for (int i = 0; i < count; ++i) {
        const QPoint at = first + i * step;
        const QRgb pixel = reinterpret_cast<const QRgb*>(image.constScanLine(at.y()))[at.x()];
        if (i > 0 && pixel == last) {
            ++runs.back().length;
            continue;
        }
        last = pixel;
        const auto color = colorOf(pixel);
        exact &= color.has_value();
        runs.append({i, 1, color.value_or(QColor())});
    }
    return runs;
}

/// Whether a gradient is laid over the frame itself, so that it looks the same wherever the frame is drawn.
bool followsTheFrame(const QBrush& fill) {
    const QGradient* gradient = fill.gradient();
    return gradient && (gradient->coordinateMode() == QGradient::ObjectMode ||
                        gradient->coordinateMode() == QGradient::ObjectBoundingMode);
}

qsizetype bytesOf(const QPixmap& pixmap) {
    return qsizetype(pixmap.width()) * pixmap.height() * 4;
}

/// The frame of `look` drawn whole at `pixels`, or null where it would take more than the cache holds.
QPixmap drawnWhole(const FrameLook& look, QSize pixels, double scale) {
    auto& kept = processWide<WholeFrames>().kept;
    const auto same = [&](const WholeFrame& frame) {
        return frame.pixmap.size() == pixels && frame.scale == scale && frame.look.radius == look.radius &&
               frame.look.borderWidth == look.borderWidth && frame.look.border == look.border &&
               frame.look.fill == look.fill;
    };
    if (const auto found = std::ranges::find_if(kept, same); found != kept.end()) {
        kept.splice(kept.begin(), kept, found);
        return kept.front().pixmap;
    }
    if (qsizetype(pixels.width()) * pixels.height() * 4 > WholeFrames::kMostBytes / 2) return {};
    QPixmap pixmap(pixels);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    drawFrameOutline(painter, QRectF(QPointF(), QSizeF(pixels) / scale), scale, look);
    painter.end();
    kept.push_front({look, scale, pixmap});
    qsizetype bytes = 0;
    for (auto frame = kept.begin(); frame != kept.end();)
        frame = (bytes += bytesOf(frame->pixmap)) > WholeFrames::kMostBytes ? kept.erase(frame) : std::next(frame);
    return pixmap;
}

Drawn drawnModel(const Model& model, const FrameLook& look, int corner) {
    auto& cache = processWide<Models>().drawn;
    if (const Drawn* found = cache.object(model)) return *found;
    QImage image(model.pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(model.scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawFrameOutline(painter, QRectF(QPointF(), QSizeF(model.pixels) / model.scale), model.scale, look);
    painter.end();

    auto drawn = std::make_unique<Drawn>();
    const int middleX = std::min(corner, model.pixels.width() - 1);
    const int middleY = std::min(corner, model.pixels.height() - 1);
    drawn->down = runsOf(image, {middleX, 0}, {0, 1}, model.pixels.height(), drawn->exact);
    drawn->across = runsOf(image, {0, middleY}, {1, 0}, model.pixels.width(), drawn->exact);
    drawn->pixmap = QPixmap::fromImage(std::move(image));
    const qsizetype kilobytes = std::max<qsizetype>(1, qsizetype(model.pixels.width()) * model.pixels.height() / 256);
    const Drawn kept = *drawn;
    cache.insert(model, drawn.release(), kilobytes);
    return kept;
}

} // namespace

QRgb solidFillOf(const QColor& color) {
    return qPremultiply(color.rgba64()).toArgb32();
}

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
    if (pixels.isEmpty() || !(plain || followsTheFrame(look.fill)) || !onWholePixels(painter.transform(), area, scale))
        return drawFrameOutline(painter, area, scale, look);
    if (!plain) {
        const QPixmap whole = drawnWhole(look, pixels, scale);
        return whole.isNull() ? drawFrameOutline(painter, area, scale, look)
                              : painter.drawPixmap(area.topLeft(), whole);
    }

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
    const Drawn drawn = drawnModel(model, look, corner);
    // A fill composes as a copy of its pixels does only as the painter composes by default.
    const bool byLines =
        drawn.exact && painter.opacity() == 1 && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    const auto target = [&](const Span& x, const Span& y) {
        return QRectF(area.left() + x.to / scale, area.top() + y.to / scale, x.reach / scale, y.reach / scale);
    };
    // The rows of `down` between `left` and `left + width`.
    const auto fillRows = [&](double left, double width, const Span& down, const auto& fill) {
        for (int band = down.to; band < down.to + down.reach; band += kRowsOfABand) {
            const int end = std::min(down.to + down.reach, band + kRowsOfABand);
            painter.fillRect(QRectF(left, area.top() + band / scale, width, (end - band) / scale), fill);
        }
    };
    // The runs of a middle line that lie within `part`, each moved to where `part` goes.
    const auto fillRuns = [&](const QList<Run>& runs, const Span& part, const auto& fill) {
        for (const Run& run : runs) {
            const int from = std::max(run.from, part.from);
            const int end = std::min(run.from + run.length, part.from + part.length);
            if (from < end && run.color.alpha() > 0) fill(part.to + from - part.from, end - from, run.color);
        }
    };
    // Its pieces lie on whole device pixels, which the rasteriser that smooths edges would only slow down.
    const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Span& y : down) {
        for (const Span& x : across) {
            if (x.stretched() && y.stretched()) {
                // The inside is the fill alone, as the outline leaves it.
                fillRows(area.left() + x.to / scale, x.reach / scale, y, look.fill);
            } else if (byLines && x.stretched()) {
                fillRuns(drawn.down, y, [&](int to, int length, const QColor& color) {
                    painter.fillRect(
                        QRectF(area.left() + x.to / scale, area.top() + to / scale, x.reach / scale, length / scale),
                        color);
                });
            } else if (byLines && y.stretched()) {
                fillRuns(drawn.across, x, [&](int to, int length, const QColor& color) {
                    fillRows(area.left() + to / scale, length / scale, y, color);
                });
            } else {
                painter.drawPixmap(target(x, y), drawn.pixmap, QRectF(x.from, y.from, x.length, y.length));
            }
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, smooth);
}

} // namespace tempi
