#include "ui/kit/network_image.h"

#include <QPainter>
#include <QPainterPath>

#include "core/generation.h"
#include "core/process_wide.h"
#include "core/workers.h"
#include "ui/view/element.h"
#include "ui/view/view_host.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

/// Where a picture of `image` pixels lies on `canvas`, and how many device pixels it takes there.
struct Placing {
    QRectF target;
    QSize pixels;

    static Placing of(QSize image, QSizeF canvas, double scale, ImageFit fit) {
        const auto mode = fit == ImageFit::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio;
        QRectF target(QPointF(), QSizeF(image).scaled(canvas, mode));
        target.moveCenter(QRectF(QPointF(), canvas).center());
        return {target, (target.size() * scale).toSize().boundedTo(image)};
    }
};

QImage fittedTo(const QImage& image, QSize pixels) {
    return image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

/// Remembers the picture at the size it was last painted, as Qt scales smoothly only ahead of painting. It may come
/// fitted already, scaled where it was loaded.
class FittedPicture {
public:
    explicit FittedPicture(QImage image, QImage fitted = {}) : image_(std::move(image)), fitted_(std::move(fitted)) {}

    void paint(QPainter& painter, const Canvas& canvas, ImageFit fit, double radius) {
        const auto [target, pixels] = Placing::of(image_.size(), canvas.size, canvas.scale, fit);
        if (pixels.isEmpty()) return;
        if (fitted_.size() != pixels) fitted_ = fittedTo(image_, pixels);

        // A brush, unlike a clip, has smooth edges.
        QBrush brush(fitted_);
        brush.setTransform(QTransform::fromTranslate(target.x(), target.y())
                               .scale(target.width() / pixels.width(), target.height() / pixels.height()));
        QPainterPath shape;
        shape.addRoundedRect(target & canvas.area(), radius, radius);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.fillPath(shape, brush);
    }

    qint64 identity() const { return image_.cacheKey(); }

private:
    QImage image_;
    QImage fitted_;
};

class NetworkImageState : public StateOf<CvNetworkImageTransition> {
    void started() override { load(); }

    void inputsChanged(const CvNetworkImageTransition& old) override {
        if (old.source != inputs().source) load();
    }

    Future<void> load() {
        const auto turn = loads_.next();
        const ImageSource source = inputs().source;
        failed_ = false;
        if (!inputs().gapless || source.url.isEmpty()) picture_.reset();
        if (source.url.isEmpty()) co_return;
        if (const QImage held = processWide<ImageCache>().held(source); !held.isNull()) co_return show(held, false);

        const auto loaded = co_await settle(processWide<ImageCache>().load(source));
        if (!turn.isLatest()) co_return;
        QImage fitted;
        if (const std::optional<QSize> pixels = loaded.ok() ? pixelsOnShow(loaded.value()) : std::nullopt) {
            fitted =
                co_await inBackground([image = loaded.value(), pixels = *pixels] { return fittedTo(image, pixels); });
            if (!turn.isLatest()) co_return;
        }
        failed_ = !loaded.ok();
        if (failed_)
            picture_.reset();
        else
            show(loaded.value(), !picture_, fitted);
        rebuild();
        if (failed_ && mounted() && inputs().onFailed) inputs().onFailed();
    }

    /// The device pixels that a picture just loaded will take where this lies, when it lies somewhere and they are
    /// fewer than the picture's own: scaling them is the most of a picture's first painting, so it is done with the
    /// loading, off this thread. A place that changes before it is painted scales it there again.
    std::optional<QSize> pixelsOnShow(const QImage& image) const {
        const auto here = context().element();
        if (!here || here->size().isEmpty()) return std::nullopt;
        const QSize pixels =
            Placing::of(image.size(), QSizeF(here->size()), here->host().devicePixelRatioF(), inputs().fit).pixels;
        if (pixels.isEmpty() || pixels == image.size()) return std::nullopt;
        return pixels;
    }

    void show(const QImage& image, bool fading, QImage fitted = {}) {
        picture_ = std::make_shared<FittedPicture>(image, std::move(fitted));
        fadesIn_ = fading;
    }

    /// The placeholder keeps its place while the picture fades in over it, so that a picture arriving adds the one
    /// widget that paints it.
    View layered(double opacity) const {
        const View under = failed_ && inputs().errorView ? inputs().errorView : inputs().placeholder;
        return Stack{.children = {when(opacity < 1, Positioned::fill(under)), picture_ ? picture(opacity) : View()}};
    }

    View picture(double opacity) const {
        return Painted{
            .name = u"tempi-picture"_s,
            .paintKey =
                u"%1|%2|%3|%4"_s.arg(picture_->identity()).arg(opacity).arg(int(inputs().fit)).arg(inputs().radius),
            .paint = [picture = picture_, opacity, fit = inputs().fit, radius = inputs().radius](QPainter& painter,
                                                                                                 const Canvas& canvas) {
                painter.setOpacity(opacity);
                picture->paint(painter, canvas, fit, radius);
            }};
    }

    View build(Context) override {
        // Without a picture it stands at nothing, at once; a picture that was not held fades in from there.
        return Animated{.value = picture_ ? 1.0 : 0.0,
                        .from = picture_ && !fadesIn_ ? 1.0 : 0.0,
                        .duration = picture_ && fadesIn_ ? inputs().fade : 0ms,
                        .builder = [this](double opacity) { return layered(opacity); }};
    }

    Generation loads_;
    std::shared_ptr<FittedPicture> picture_;
    bool failed_ = false;
    bool fadesIn_ = false;
};

} // namespace

std::shared_ptr<ViewState> CvNetworkImageTransition::createState() {
    return std::make_shared<NetworkImageState>();
}

} // namespace tempi
