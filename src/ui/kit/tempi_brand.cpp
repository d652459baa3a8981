/*
 * Paints the product's mark and builds the waiting panels on top of StatusPanel. Both panels go
 * through statusOf, so their fields are mapped in one place, and the scaffold adds the mark above
 * the card.
 */
#include "ui/kit/tempi_brand.h"

#include <QPainter>

#include "ui/kit/status_panel.h"
#include "ui/view/views.h"

namespace tempi {

void paintTempiMark(QPainter& painter, const QRectF& square) {
    // The drawing below is in hundredths of the square, so one set of coordinates serves different
    // sizes; save and restore keep the scale, pen and brush from the caller.
    painter.save();
    painter.translate(square.topLeft());
    painter.scale(square.width() / 100, square.height() / 100);

    QLinearGradient ground(0, 0, 100, 100);
    ground.setStops({{0, QColor(0xFF6B8E)}, {1, QColor(0xC81E52)}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground);
    painter.drawRoundedRect(QRectF(0, 0, 100, 100), 26, 26);

    // A dial three quarters run, and its two hands.
    const QRectF dial(22, 22, 56, 56);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withAlpha(Qt::white, 0.35), 8));
    painter.drawEllipse(dial);
    painter.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // From twelve o'clock, clockwise since the span is negative, round to nine.
    painter.drawArc(dial, 90 * 16, -270 * 16);
    painter.drawPolyline(QPolygonF{{50, 38}, {50, 51}, {59, 57}});
    painter.restore();
}

View TempiBrandMark::build(Context) const {
    // The mark carries a spoken label only when the name is not written beside it, or the name
    // would be given twice.
    const View mark =
        Painted{.label = showLabel ? QString() : u"Tempiro"_s,
                .width = size,
                .height = size,
                .paintKey = u"mark"_s,
                .paint = [](QPainter& painter, const Canvas& canvas) { paintTempiMark(painter, canvas.area()); }};
    // The name is half the mark's size but at least 15: a mark of 44 gives 22, the default 28
    // gives 15 rather than 14.
    const View words =
        Column{.align = Cross::start,
               .children = {Text{.text = u"Tempiro"_s, .style = {std::max(15, size / 2), 700}, .maxLines = 1},
                            when(dashboard, Muted{.text = u"Consultation et gestion"_s, .maxLines = 1})}};
    return Row{.gap = size / 3, .children = {mark, when(showLabel, words)}};
}

namespace {

// A null action becomes an empty list, not a list of one null view, so StatusPanel leaves out its
// row of actions.
StatusPanel statusOf(const TempiLoadingPanel& panel) {
    return {.name = panel.name,
            .icon = Icons::cloud_off,
            .title = panel.title,
            .message = panel.message,
            .detail = panel.detail,
            .busy = panel.busy,
            .actions = panel.action ? Views{panel.action} : Views{}};
}

} // namespace

View TempiLoadingPanel::build(Context) const {
    return statusOf(*this);
}

View TempiLoadingScaffold::build(Context) const {
    // The fields go by position, so their order must follow TempiLoadingPanel's members.
    StatusPanel status = statusOf({name, title, message, detail, busy, action});
    status.above = TempiBrandMark{.dashboard = true, .size = 44};
    return status;
}

} // namespace tempi
