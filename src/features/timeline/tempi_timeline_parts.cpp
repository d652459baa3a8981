/*
 * Paints the bars of a day's timeline and builds the hour scale, legend, error box and card that
 * go around them. Horizontal positions start as shares of the width and are snapped to device
 * pixels, so that neighbouring cells meet. A bar is painted in a fixed order: ground and hour
 * lines, content under a rounded clip, then the outline. `tempiPaintBar` does this at every call,
 * while `TempiBarPicture` does it into an image that it reuses until its key changes.
 */
#include "features/timeline/tempi_timeline_parts.h"

#include <QPainter>
#include <QPainterPath>

#include "core/numbers.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_time_colors.h"

namespace tempi {
namespace {

using namespace TempiTimeColors;

// Shared by the outline, the clip for `over` and the margin in `tempiLiesBetweenBarEnds`, which
// must agree on where the corners end.
constexpr double kBarRadius = 4;
// Both the width of the box each hour is written in and the unit by which the scale decides how
// many hours fit.
constexpr double kHourLabelWidth = 44;
constexpr int kLoadErrorHeight = 46;
/// In device pixels.
constexpr double kNarrowestSeparatedCell = 3;

View legend(bool showsPresence) {
    return Wrap{.gap = 14,
                .lineGap = 6,
                .children = {LegendItem{u"Productif"_s, kProductive},
                             when(showsPresence, LegendItem{u"Présence"_s, kPresence}),
                             LegendItem{u"Neutre"_s, kNeutral}, LegendItem{u"Déconnecté"_s, kDisconnected},
                             LegendItem{u"Idle"_s, kIdle}, LegendItem{u"Privé/suspendu"_s, kPrivate}}};
}

} // namespace

// Indexed by the enum's value, so the colours must follow its order. Two kinds share the
// disconnected colour. A new kind needs its entry at the same position, or the lookup reads the
// wrong colour or past the end.
QColor tempiIntervalKindColor(TempiSelectableIntervalKind kind) {
    constexpr QColor kColors[] = {kProductive, kNeutral, kDisconnected, kDisconnected, kIdle, kPrivate, kEmpty};
    return kColors[int(kind)];
}

// Both edges are snapped, not the width. Cell 0 ends and cell 1 starts at the same share, 1/288,
// so they land on the same pixel with neither gap nor overlap, even if some cells come out a pixel
// wider than others.
QRectF tempiBarSpan(const Canvas& canvas, double from, double to) {
    const double left = canvas.snap(from * canvas.size.width());
    return {left, 0, canvas.snap(to * canvas.size.width()) - left, canvas.size.height()};
}

QRectF tempiBarCell(const Canvas& canvas, int index) {
    // With 288 cells of at least 3 device pixels, the gap appears from 864 device pixels: a width
    // of 864 at scale 1, or 432 at scale 2. On narrower bars the gap would take too much of each
    // cell, so the cells touch.
    const bool separated = canvas.size.width() * canvas.scale / kTempiBucketsPerDay >= kNarrowestSeparatedCell;
    return tempiBarSpan(canvas, double(index) / kTempiBucketsPerDay, double(index + 1) / kTempiBucketsPerDay)
        .adjusted(0, 0, separated ? -1 / canvas.scale : 0, 0);
}

// Neither snapped nor separated: the regions split the width evenly. At a width of 576 each is 2
// wide, and cell 10 spans 20 to 22.
QRectF tempiBarCellRegion(QSizeF size, int index) {
    const double width = size.width() / kTempiBucketsPerDay;
    return {index * width, 0, width, size.height()};
}

// Moves the top edge down and keeps the bottom. For a cell 40 high and a foot of 12, the top moves
// by 28, rounded to the pixel grid.
QRectF tempiCellFoot(const Canvas& canvas, const QRectF& cell, double height) {
    return cell.adjusted(0, canvas.snap(cell.height() - height), 0, 0);
}

bool tempiLiesBetweenBarEnds(const Canvas& canvas, const QRectF& area) {
    // Between whole pixels the line covers its rows a little short of whole, and what lies under it shows by a level.
    if (canvas.scale != std::round(canvas.scale)) return false;
    // A pixel of margin beyond the corners' radius and the line's width, on either side.
    const double end = kBarRadius + 2 / canvas.scale + 1;
    // At scale 1 the margin is 4 + 2 + 1 = 7, so on a bar 600 wide the area must lie between 7 and
    // 593. At scale 2 it is 6.
    return area.left() >= end && area.right() <= canvas.size.width() - end && area.top() >= 0 &&
           area.bottom() <= canvas.size.height();
}

namespace {

QPainterPath barFrame(const Canvas& canvas) {
    const double hair = 1 / canvas.scale;
    QPainterPath frame;
    // The outline is one device pixel wide and centred on this path. Moving the path in by half of
    // that makes the line fill the outermost pixels instead of being half cut off by the canvas
    // edge.
    frame.addRoundedRect(canvas.area().adjusted(hair / 2, hair / 2, -hair / 2, -hair / 2), kBarRadius, kBarRadius);
    return frame;
}

// Also part of the picture's key, so the colour painted and the colour compared come from the same
// place.
QColor groundOf(const TempiThemeColors& colors) {
    return colors.isDark() ? colors.panel : colors.background;
}

/// The ground, the hours, `content` clipped to the frame, then `between`, which paints between the ends alone.
void paintFace(QPainter& painter, const Canvas& canvas, const TempiThemeColors& colors, const QPainterPath& frame,
               const Callback<>& content, const Callback<>& between = {}) {
    painter.fillPath(frame, groundOf(colors));
    painter.save();
    painter.setClipPath(frame);
    // Hours 0 and 24 are left out because they coincide with the ends of the frame. The lines go
    // under the content, which can cover them.
    for (int hour = 2; hour < 24; hour += 2)
        painter.fillRect(
            QRectF(canvas.snap(canvas.size.width() * hour / 24), 0, 1 / canvas.scale, canvas.size.height()),
            withAlpha(colors.border, 0.55));
    content();
    // Removes the clip before `between` runs, and undoes any pen or brush that `content` left set.
    painter.restore();
    if (between) between();
}

void paintFrame(QPainter& painter, const Canvas& canvas, const TempiThemeColors& colors, const QPainterPath& frame) {
    painter.strokePath(frame, QPen(colors.border, 1 / canvas.scale));
}

} // namespace

void tempiPaintBar(QPainter& painter, const Canvas& canvas, const TempiThemeColors& colors, const Callback<>& content) {
    const QPainterPath frame = barFrame(canvas);
    paintFace(painter, canvas, colors, frame, content);
    // Comes last so the line covers the edge of the clipped content.
    paintFrame(painter, canvas, colors, frame);
}

void TempiBarPicture::paint(QPainter& painter, const Canvas& canvas, const TempiThemeColors& colors,
                            const std::shared_ptr<const void>& shown, const Face& face, const Callback<>& over) {
    const QPainterPath frame = barFrame(canvas);
    // `shown` is compared by address, not by content: changed data must arrive as a new object or
    // the old picture stays. What `face` paints must depend only on that object, the size, the
    // scale and these two colours, as nothing else triggers a repaint.
    const Key key{.shown = shown,
                  .pixels = (canvas.size * canvas.scale).toSize(),
                  .scale = canvas.scale,
                  .ground = groundOf(colors).rgba(),
                  .border = colors.border.rgba()};
    if (key_ != key) {
        // Cleared until the picture is finished, so that an exception while painting cannot leave
        // a partial picture that passes for a valid one.
        key_.reset();
        // The bar mostly keeps its size as its buckets come: its memory is kept, and written without faulting pages in.
        if (picture_.size() != key.pixels) picture_ = QImage(key.pixels, QImage::Format_ARGB32_Premultiplied);
        // Lets the painter below work in the canvas's own units: a 600 by 40 bar at scale 2 is an
        // image of 1200 by 80 still painted as 600 by 40. It must be set before the painter opens.
        picture_.setDevicePixelRatio(canvas.scale);
        // A reused image still holds the previous picture, and the corners outside the frame have
        // to stay see-through.
        picture_.fill(Qt::transparent);
        QPainter into(&picture_);
        // A new painter does not inherit the hints of the caller's, and without them the picture
        // could look different from a bar painted directly.
        into.setRenderHints(painter.renderHints());
        paintFace(into, canvas, colors, frame, [&] { face(into, canvas, true); }, [&] { face(into, canvas, false); });
        paintFrame(into, canvas, colors, frame);
        key_ = key;
    }
    painter.drawImage(QPointF(), picture_);
    if (!over) return;
    // Within the frame's line, which the picture holds already.
    const double hair = 1 / canvas.scale;
    // The inner edge of the outline. At scale 1 the line is centred half a pixel in with radius 4,
    // so its inner edge is 1 pixel in with radius 3.5.
    QPainterPath inside;
    inside.addRoundedRect(canvas.area().adjusted(hair, hair, -hair, -hair), kBarRadius - hair / 2,
                          kBarRadius - hair / 2);
    painter.save();
    painter.setClipPath(inside);
    over();
    painter.restore();
}

// An area from 10 to 20 gets its sides drawn over 9 to 10 and 20 to 21, just outside it, while the
// top and bottom lines stay one unit inside. The painter's pen and brush remain changed
// afterwards.
void tempiPaintHighlight(QPainter& painter, const QRectF& area, const TempiThemeColors& colors) {
    painter.setPen(QPen(colors.text, 1));
    painter.setBrush(withAlpha(colors.text, 0.14));
    painter.drawRect(area.adjusted(-0.5, 1.5, 0.5, -1.5));
}

View TempiTimelineScale::build(Context context) const {
    const QColor ink = tempiColors(context).muted;
    const auto paint = [ink](QPainter& painter, const Canvas& canvas) {
        const double width = canvas.size.width();
        // From 616 wide there is a label every 2 hours, 13 labels taking 572; from 352 every 4
        // hours, 7 taking 308; below that every 6. Each step divides 24, so the last label is
        // always reached.
        const int step = width >= 14 * kHourLabelWidth ? 2 : (width >= 8 * kHourLabelWidth ? 4 : 6);
        painter.setPen(ink);
        // The hours are shaped once for all the scales and their paints.
        const QFont font = TempiTextStyles::caption().font();
        for (int hour = 0; hour <= 24; hour += step) {
            // Labels are centred on their hour except at the ends, where they are kept inside the
            // bar. At a width of 480, hour 12 takes 218 to 262, while hour 0 moves from -22 to 0
            // and hour 24 from 458 to 436.
            const double left = clamp(width * hour / 24 - kHourLabelWidth / 2, 0, width - kHourLabelWidth);
            const auto side = hour == 0 ? Qt::AlignLeft : (hour == 24 ? Qt::AlignRight : Qt::AlignHCenter);
            TextLayouts::shared()
                .line(padded(hour) + u":00", font)
                ->drawIn(painter, QRectF(left, 0, kHourLabelWidth, canvas.size.height()), side | Qt::AlignBottom);
        }
    };
    return Painted{.height = 18, .paintKey = ink.name(), .paint = paint};
}

View TempiCanonicalLoadError::build(Context context) const {
    const View retry = IconButton{.name = name + u"-retry",
                                  .icon = Icons::refresh,
                                  .tooltip = u"Réessayer"_s,
                                  .size = kTempiTimelineIconButton,
                                  .onTap = onRetry};
    const View words = Text{.text = u"Données momentanément indisponibles."_s, .style = TempiTextStyles::body()};
    // The button stays beside the words however narrow the card, since it is no wider than an icon.
    const View line = Row{.gap = 8,
                          .children = {Icon{Icons::info_outline, 18, tempiColors(context).tone(Tone::danger)},
                                       Expanded{.child = words}, when(bool(onRetry), retry)}};
    // As high with its button as without, so that the two timeline cards show their failure alike.
    return TintedBox{.name = name,
                     .tone = Tone::danger,
                     .padding = {12, 0},
                     .child = Box{.minHeight = kLoadErrorHeight, .align = Qt::AlignVCenter, .child = line}};
}

View TempiTimelineCard::build(Context) const {
    const View spinner = when(loading, Spinner{.size = 18});
    // An unset action is false here, and the spinner then stands alone.
    const View trailing = action ? View(Row{.gap = 4, .children = {spinner, action}}) : spinner;
    // The bars and the hours share an inner column without a gap, so the scale sits directly under
    // the bars while the other parts are spaced by 8.
    return Card{
        .title = title,
        .trailing = trailing,
        .child = Column{
            .gap = 8,
            .children = Views{alert, Column{.children = {bars, TempiTimelineScale{}}}, legend(showsPresence)} + notes}};
}

} // namespace tempi
