#include "ui/kit/progress.h"

#include <QPainter>

#include "ui/kit/theme.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr double kTrackAlpha = 0.18;
constexpr int kFullCircle = 360 * 16;

/// From 0 to 1, again and again.
double phase(Duration period) {
    return double((elapsed() % period).count()) / double(period.count());
}

} // namespace

View ProgressBar::build(Context context) const {
    const QColor ink = color.isValid() ? color : tempiColors(context).accent;
    return Painted{
        .height = height, .animated = !value, .paint = [ink, value = value](QPainter& painter, const Canvas& canvas) {
            constexpr double kSweepLength = 0.35;
            const double head = value ? *value : phase(1400ms) * (1 + kSweepLength);
            const double from = value ? 0 : std::max(0.0, head - kSweepLength);
            const double to = std::clamp(head, 0.0, 1.0);
            const double radius = canvas.size.height() / 2;
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(ink, kTrackAlpha));
            painter.drawRoundedRect(canvas.area(), radius, radius);
            painter.setBrush(ink);
            painter.drawRoundedRect(
                QRectF(from * canvas.size.width(), 0, (to - from) * canvas.size.width(), canvas.size.height()), radius,
                radius);
        }};
}

View Spinner::build(Context context) const {
    const auto around = context.find<TextStyle>();
    const QColor ink = inheritsColor && around ? around->color : tempiColors(context).accent;
    const auto paint = [ink, value = value, size = size](QPainter& painter, const Canvas& canvas) {
        const double width = std::max(2.0, size / 10.0);
        QRectF ring(0, 0, size - width, size - width);
        ring.moveCenter(canvas.area().center());
        painter.setPen(QPen(withAlpha(ink, kTrackAlpha), width));
        painter.drawEllipse(ring);
        painter.setPen(QPen(ink, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, int(kFullCircle * (0.25 - (value ? 0 : phase(900ms)))),
                        -int(kFullCircle * std::clamp(value.value_or(0.3), 0.0, 1.0)));
    };
    return Painted{.width = size, .height = size, .animated = !value, .paint = paint};
}

View LoadingLine::build(Context context) const {
    return Row{.gap = 10,
               .children = {Spinner{.size = 18},
                            Flexible{.child = Text{.text = message,
                                                   .style = TempiTextStyles::body(tempiColors(context).muted)}}}};
}

View LoadingState::build(Context) const {
    return Align{.child = Pad{32, Column{.gap = 12,
                                         .align = Cross::center,
                                         .children = {Spinner{}, when(!message.isEmpty(), Muted{.text = message})}}}};
}

} // namespace tempi
