#include "ui/kit/network_image.h"

#include <QPainter>
#include <QPainterPath>

#include "core/generation.h"
#include "core/process_wide.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

/// Remembers the picture at the size it was last painted, as Qt scales smoothly only ahead of painting.
class FittedPicture {
public:
    explicit FittedPicture(QImage image) : image_(std::move(image)) {}

    void paint(QPainter& painter, const Canvas& canvas, ImageFit fit, double radius) {
        const auto mode = fit == ImageFit::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio;
        QRectF target(QPointF(), QSizeF(image_.size()).scaled(canvas.size, mode));
        target.moveCenter(canvas.area().center());
        const QSize pixels = (target.size() * canvas.scale).toSize().boundedTo(image_.size());
        if (pixels.isEmpty()) return;
        if (fitted_.size() != pixels) fitted_ = image_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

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
        failed_ = !loaded.ok();
        if (failed_)
            picture_.reset();
        else
            show(loaded.value(), !picture_);
        rebuild();
        if (failed_ && mounted() && inputs().onFailed) inputs().onFailed();
    }

    void show(const QImage& image, bool fading) {
        picture_ = std::make_shared<FittedPicture>(image);
        fadesIn_ = fading;
    }

    View pictureAt(double opacity) const {
        const View picture = Painted{
            .name = u"tempi-picture"_s,
            .paintKey =
                u"%1|%2|%3|%4"_s.arg(picture_->identity()).arg(opacity).arg(int(inputs().fit)).arg(inputs().radius),
            .paint = [picture = picture_, opacity, fit = inputs().fit, radius = inputs().radius](QPainter& painter,
                                                                                                 const Canvas& canvas) {
                painter.setOpacity(opacity);
                picture->paint(painter, canvas, fit, radius);
            }};
        return Stack{.children = {when(opacity < 1, Positioned::fill(inputs().placeholder)), picture}};
    }

    View build(Context) override {
        if (!picture_) return failed_ && inputs().errorView ? inputs().errorView : inputs().placeholder;
        return Animated{.value = 1,
                        .from = fadesIn_ ? 0 : 1,
                        .duration = inputs().fade,
                        .builder = [this](double opacity) { return pictureAt(opacity); }};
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
