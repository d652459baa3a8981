#include "features/screenshots/tempi_screenshot_parts.h"

#include "domain/format/tempi_formatters.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

class SignedPictureState : public StateOf<TempiSignedPicture> {
    void started() override { resolve(); }

    void inputsChanged(const TempiSignedPicture& old) override {
        if (old.address != inputs().address) resolve();
    }

    /// A picture on show stays while its address is signed anew; one that failed is tried afresh.
    Future<> resolve() {
        const Future<OptionalText> address = inputs().address;
        if (std::exchange(failed_, false)) {
            url_.clear();
            ++attempt_;
        }
        if (!address.isDone()) co_await address;
        if (!mounted() || address != inputs().address) co_return;
        url_ = address.result().value_or(QString());
        failed_ = url_.isEmpty();
        rebuild();
    }

    void pictureFailed() {
        set(failed_, true);
        if (inputs().onFailed) inputs().onFailed();
    }

    View build(Context) override {
        if (failed_) return inputs().fallback;
        return CvNetworkImageTransition{.key = QString::number(attempt_),
                                        .source = {url_, inputs().bound},
                                        .fit = inputs().fit,
                                        .radius = inputs().radius,
                                        .gapless = true,
                                        .onFailed = [this] { pictureFailed(); },
                                        .placeholder = Align{.child = Spinner{}}};
    }

    QString url_;
    bool failed_ = false;
    int attempt_ = 0;
};

} // namespace

QString tempiScreenshotApplication(const TempiScreenshot& screenshot) {
    return cleaned(screenshot.appName).value_or(u"Application non renseignée"_s);
}

QString tempiScreenshotTime(const TempiScreenshot& screenshot, const OptionalText& timezone) {
    return tempiFormatDateTime(screenshot.capturedAt, timezone);
}

std::shared_ptr<ViewState> TempiSignedPicture::createState() {
    return std::make_shared<SignedPictureState>();
}

View TempiBrokenPicture::build(Context) const {
    return Align{.child = Box{.name = u"tempi-broken-picture"_s, .child = Icon{Icons::broken_image, 32, color}}};
}

View TempiPictureButton::build(Context) const {
    return Pressable{
        .label = tooltip,
        .tooltip = tooltip,
        .dimmed = !onTap,
        .fill = kTempiCaptionGround,
        .border = withAlpha(Qt::white, 0.18),
        .ink = Qt::white,
        .radius = size / 2.0,
        .onTap = onTap,
        .child = Box{.width = size, .height = size, .align = Qt::AlignCenter, .child = Icon{icon, size * 9 / 16}}};
}

} // namespace tempi
