/*
 * Works out how the frame of a day looks while it changes, and paints it. When a row's looks
 * change, the old and new ones are compared to make a list of glides, each holding its start look
 * and start time but not its target, which the caller passes in again. From a glide, the target
 * and the current time come an eased progress, then a rounded step, then a blended look. Painting
 * goes through a process-wide store of pixmaps keyed by look and size, so the rounding also keeps
 * the number of stored frames down.
 */
#include "features/planning/tempi_schedule_cell_glide.h"

#include <QPainter>
#include <QPixmap>

#include "core/process_wide.h"

namespace tempi {
namespace {

// The same for every frame, which is why it is absent from FrameKey; a corner that varied would
// have to be part of the key.
constexpr double kDayCorner = 7;

/// What a day's frame looks like at one size.
struct FrameKey {
    QRgb border = 0;
    double borderWidth = 0;
    QRgb fill = 0;
    double width = 0;
    double height = 0;
    // Device pixels per logical pixel, so that a frame made for one screen density is not copied
    // onto another.
    double scale = 1;

    bool operator==(const FrameKey&) const = default;
};

// Must cover no field that the comparison ignores: equal keys need equal hashes, or a stored frame
// would not be found again.
size_t qHash(const FrameKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.border, key.borderWidth, key.fill, key.width, key.height, key.scale);
}

/// A day's frame, painted once for each look and size: rows painted again, at an edit or a scroll, only copy it.
struct DayFrames {
    // The looks of the days, and the steps of those on their way.
    static constexpr int kMost = 384;
    QHash<FrameKey, QPixmap> pixmaps;
};

void paintDayFrame(QPainter& painter, const QRectF& area, const QPen& pen, const QColor& fill) {
    const double scale = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    auto& pixmaps = processWide<DayFrames>().pixmaps;
    // A pen without a style still reports a width of 1, so its width is taken as 0 here; otherwise
    // the fill would be inset by half a pixel.
    const double penWidth = pen.style() == Qt::NoPen ? 0 : pen.widthF();
    // Looked up for every day that a row paints, so a key of plain figures rather than a text.
    const FrameKey key{.border = pen.color().rgba(),
                       .borderWidth = penWidth,
                       .fill = fill.rgba(),
                       .width = area.width(),
                       .height = area.height(),
                       .scale = scale};
    auto found = pixmaps.find(key);
    if (found == pixmaps.end()) {
        // Empties the whole store before the insert, not after it, so that `found` still points at
        // a live entry when it is drawn.
        if (pixmaps.size() >= DayFrames::kMost) pixmaps.clear();
        // Counted in device pixels: 40 by 30 at scale 1.5 makes a pixmap of 60 by 45. The ratio
        // set next lets the drawing below stay in logical units.
        QPixmap pixmap((area.size() * scale).toSize());
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter frame(&pixmap);
        frame.setRenderHint(QPainter::Antialiasing);
        frame.setPen(pen);
        frame.setBrush(fill);
        // A stroke lies half on each side of its path. With a pen of 2 and a width of 40, the path
        // runs from 1 to 39 and the stroke fills 0 to 40, so nothing is cut off at the pixmap's
        // edge.
        const double inset = penWidth / 2;
        frame.drawRoundedRect(QRectF(QPointF(), area.size()).adjusted(inset, inset, -inset, -inset), kDayCorner,
                              kDayCorner);
        found = pixmaps.insert(key, pixmap);
    }
    painter.drawPixmap(area.topLeft(), *found);
}

QPen framePen(const TempiScheduleCellDecoration& decoration) {
    // Qt draws a pen of width 0 as a one-pixel line, so no border needs a pen without a style.
    return decoration.borderWidth > 0 ? QPen(decoration.border, decoration.borderWidth) : QPen(Qt::NoPen);
}

bool hasFrame(const TempiScheduleCellDecoration& decoration) {
    return decoration.fill.isValid() || decoration.borderWidth > 0;
}

/// Where a glide stands, in a twentieth of its way.
double glideStep(double progress) {
    constexpr double kSteps = 20;
    // 0.43 becomes 8.6 steps, rounds to 9 and gives 0.45; 0.98 rounds up to 1, so the target look
    // shows slightly before the time is up.
    return std::round(progress * kSteps) / kSteps;
}

QColor colorBetween(const QColor& from, const QColor& to, double progress) {
    const auto channel = [progress](float a, float b) { return std::clamp(a + (b - a) * float(progress), 0.f, 1.f); };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
}

/// A colour that one side lacks stands in as the other side's, wholly transparent.
std::pair<QColor, QColor> colorPair(const QColor& from, const QColor& to) {
    // Keeps the other side's red, green and blue and drops only the opacity. Blending with plain
    // transparent, which is black, would darken the colour on its way.
    const auto clear = [](QColor color) {
        color.setAlphaF(0);
        return color;
    };
    return {from.isValid() ? from : clear(to), to.isValid() ? to : clear(from)};
}

QRectF areaBetween(const QRectF& from, const QRectF& to, double progress) {
    const auto lerp = [progress](double a, double b) { return a + (b - a) * progress; };
    return {lerp(from.left(), to.left()), lerp(from.top(), to.top()), lerp(from.width(), to.width()),
            lerp(from.height(), to.height())};
}

} // namespace

TempiScheduleCellLook tempiScheduleCellLookBetween(const TempiScheduleCellLook& from, const TempiScheduleCellLook& to,
                                                   double progress) {
    // The ends return the given looks untouched, so a finished glide equals its target exactly,
    // including a fill that is invalid rather than merely transparent.
    if (progress <= 0) return from;
    if (progress >= 1) return to;
    const TempiScheduleCellDecoration& a = from.decoration;
    const TempiScheduleCellDecoration& b = to.decoration;
    TempiScheduleCellLook look{.area = areaBetween(from.area, to.area, progress)};
    if (a.fill.isValid() || b.fill.isValid()) {
        const auto [start, end] = colorPair(a.fill, b.fill);
        look.decoration.fill = colorBetween(start, end, progress);
    }
    if (a.borderWidth > 0 || b.borderWidth > 0) {
        // A border colour counts only where its width is above 0, so a leftover colour on an
        // unedged side does not tint the fade.
        const auto [start, end] =
            colorPair(a.borderWidth > 0 ? a.border : QColor(), b.borderWidth > 0 ? b.border : QColor());
        look.decoration.border = colorBetween(start, end, progress);
        look.decoration.borderWidth = a.borderWidth + (b.borderWidth - a.borderWidth) * progress;
    }
    return look;
}

double tempiScheduleGlideProgress(const TempiScheduleCellGlide& glide, Duration now) {
    const double gone = double((now - glide.startedAt).count()) / double(kTempiScheduleCellGlide.count());
    if (gone <= 0) return 0;
    if (gone >= 1) return 1;
    const double left = 1 - gone;
    // The cubic curve starts fast and settles slowly: after 40 of 160 ms, 0.75 is left and the
    // progress is already about 0.58.
    return 1 - left * left * left;
}

TempiScheduleCellLook tempiScheduleGlidingLook(const TempiScheduleCellGlide& glide, const TempiScheduleCellLook& to,
                                               Duration now) {
    // Rounded after the easing, so the steps are even in distance, not in time: at 80 ms the
    // progress of 0.875 becomes 0.9.
    return tempiScheduleCellLookBetween(glide.from, to, glideStep(tempiScheduleGlideProgress(glide, now)));
}

QRectF tempiScheduleGlideBounds(const TempiScheduleCellGlide& glide, const TempiScheduleCellLook& to) {
    constexpr double kSmoothedEdge = 1;
    // Each edge moves in a straight line between the two frames, so no step in between leaves
    // their united rectangle.
    return (glide.from.area | to.area).adjusted(-kSmoothedEdge, -kSmoothedEdge, kSmoothedEdge, kSmoothedEdge);
}

QList<TempiScheduleCellGlide> tempiScheduleRowGlides(const QList<TempiScheduleCellLook>& shown,
                                                     const QList<TempiScheduleCellGlide>& running,
                                                     const QList<TempiScheduleCellLook>& looks, Duration now) {
    QList<TempiScheduleCellGlide> glides;
    // Days that only one of the lists has get no glide and change at once.
    for (int index = 0; index < looks.size() && index < shown.size(); ++index) {
        const auto under = std::ranges::find(running, index, &TempiScheduleCellGlide::index);
        const bool underWay = under != running.end() && tempiScheduleGlideProgress(*under, now) < 1;
        // Keeps the old start time; a new glide here would start the easing afresh whenever the
        // row is built again.
        if (underWay && shown[index] == looks[index]) {
            glides.append(*under);
        } else if (shown[index] != looks[index]) {
            // `shown` holds the target of the running glide, not what is on screen, so the start
            // is worked out at `now`; starting from `shown` itself would make the frame jump.
            const TempiScheduleCellLook from =
                underWay ? tempiScheduleGlidingLook(*under, shown[index], now) : shown[index];
            glides.append({.index = index, .from = from, .startedAt = now});
        }
    }
    return glides;
}

void tempiPaintScheduleCellFrame(QPainter& painter, const TempiScheduleCellLook& look) {
    if (!hasFrame(look.decoration)) return;
    // An invalid colour would paint as opaque black, so a day with only an edge gets a transparent
    // fill.
    paintDayFrame(painter, look.area, framePen(look.decoration),
                  look.decoration.fill.isValid() ? look.decoration.fill : QColor(Qt::transparent));
}

} // namespace tempi
