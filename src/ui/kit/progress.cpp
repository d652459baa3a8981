#include "ui/kit/progress.h"

#include <QCache>
#include <QPainter>

#include "core/process_wide.h"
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

namespace {

/// What a spinner's picture is found by: its look, in device pixels, and where its arc starts and how far it goes.
struct SpinnerLook {
    QSize canvas;
    double scale = 1;
    int size = 0;
    QRgb ink = 0;
    int start = 0;
    int span = 0;

    bool operator==(const SpinnerLook&) const = default;
};

size_t qHash(const SpinnerLook& look, size_t seed = 0) {
    return qHashMulti(seed, look.canvas.width(), look.canvas.height(), look.scale, look.size, look.ink, look.start,
                      look.span);
}

/// A turning spinner stands at one of so many places a turn, some 10 ms apart: finer than its painting's steps.
constexpr int kStepsOfATurn = 90;

/// Where the arc of a spinner starts and how far it goes, in sixteenths of a degree.
std::pair<int, int> arcOf(std::optional<double> value) {
    constexpr Duration kTurn = 900ms;
    const Duration into = value ? Duration() : elapsed() % kTurn;
    // Where it stood at the start of its step, reckoned as it is at any moment.
    const double turned = double((into - into % (kTurn / kStepsOfATurn)).count()) / double(kTurn.count());
    return {int(kFullCircle * (0.25 - turned)), -int(kFullCircle * std::clamp(value.value_or(0.3), 0.0, 1.0))};
}

void strokeSpinner(QPainter& painter, const SpinnerLook& look) {
    const double width = std::max(2.0, look.size / 10.0);
    QRectF ring(0, 0, look.size - width, look.size - width);
    ring.moveCenter(QRectF(QPointF(), QSizeF(look.canvas)).center());
    const QColor ink = QColor::fromRgba(look.ink);
    painter.setPen(QPen(withAlpha(ink, kTrackAlpha), width));
    painter.drawEllipse(ring);
    painter.setPen(QPen(ink, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(ring, look.start, look.span);
}

/// The spinners' pictures drawn so far, the least recently used going first past some 512 KB: a spinner of 24 px is
/// 2 KB at each of its places, so a whole turn of the two usual sizes is kept. Stroking a ring and its arc costs Qt's
/// raster engine some 130,000 instructions, and a gallery's first frame shows a spinner on each of its cards, all at
/// one place.
struct SpinnerPictures {
    static constexpr qsizetype kMostKilobytes = 512;
    QCache<SpinnerLook, QImage> drawn{kMostKilobytes};

    const QImage& of(const SpinnerLook& look) {
        if (const QImage* found = drawn.object(look)) return *found;
        auto* picture = new QImage((QSizeF(look.canvas) * look.scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture->setDevicePixelRatio(look.scale);
        picture->fill(Qt::transparent);
        QPainter painter(picture);
        painter.setRenderHint(QPainter::Antialiasing);
        strokeSpinner(painter, look);
        painter.end();
        const qsizetype kilobytes = std::max<qsizetype>(1, picture->sizeInBytes() / 1024);
        drawn.insert(look, picture, kilobytes);
        return *drawn.object(look);
    }
};

/// Whether the painter copies a picture of the canvas pixel for pixel, composed as its strokes would be: it only scales
/// the canvas to its device pixels and moves it by whole ones, and smooths its edges.
bool copiesPixelForPixel(const QPainter& painter, double scale) {
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        !painter.testRenderHint(QPainter::Antialiasing))
        return false;
    const QTransform& device = painter.deviceTransform();
    const auto whole = [](double offset) { return std::abs(offset - std::round(offset)) < 1e-6; };
    return device.type() <= QTransform::TxScale && device.m11() == scale && device.m22() == scale &&
           whole(device.dx()) && whole(device.dy());
}

} // namespace

View Spinner::build(Context context) const {
    const auto around = context.find<TextStyle>();
    const QColor ink = inheritsColor && around ? around->color : tempiColors(context).accent;
    const auto paint = [ink, value = value, size = size](QPainter& painter, const Canvas& canvas) {
        const auto [start, span] = arcOf(value);
        const SpinnerLook look{canvas.size.toSize(), canvas.scale, size, ink.rgba(), start, span};
        if (look.canvas.isEmpty() || QSizeF(look.canvas) != canvas.size || !copiesPixelForPixel(painter, canvas.scale))
            return strokeSpinner(painter, look);
        painter.drawImage(QPointF(), processWide<SpinnerPictures>().of(look));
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
