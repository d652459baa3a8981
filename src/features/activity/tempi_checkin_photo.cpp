#include "features/activity/tempi_checkin_photo.h"

#include "ui/kit/kit.h"
#include "ui/kit/network_image.h"
#include "ui/kit/tempi_zoomable.h"

namespace tempi {
namespace {

constexpr QSize kPreviewBound{384, 384};
constexpr QSize kFullBound{2048, 2048};
constexpr int kDialogWidth = 720;
constexpr int kDialogPhotoHeight = 460;
constexpr double kGreatestZoom = 4;

struct Placeholder {
    bool waiting = false;

    View build(Context context) const {
        const auto& colors = tempiColors(context);
        const View sign = waiting ? View(Spinner{.size = 18}) : Icon{Icons::photo_camera, 24, colors.muted};
        return Surface{.fill = colors.surface2, .radius = kControlRadius, .child = Align{.child = sign}};
    }
};

void showInFull(const Context& opener, const QString& url) {
    tempiShowDialog(opener, {.maxWidth = kDialogWidth}, [url](Context, Close<std::monostate>) {
        const View photo = CvNetworkImageTransition{.source = {url, kFullBound},
                                                    .fit = ImageFit::contain,
                                                    .placeholder = Placeholder{.waiting = true},
                                                    .errorView = Placeholder{}};
        const View content = TempiPrivateContent{.placeholder = u"Informations masquées en mode tutoriel"_s,
                                                 .child = TempiZoomable{.maxScale = kGreatestZoom, .child = photo}};
        return DialogBody{.name = u"tempi-checkin-photo-dialog"_s,
                          .title = u"Photo du pointage"_s,
                          .icon = Icons::photo_camera,
                          .closable = true,
                          .content = Box{.height = kDialogPhotoHeight, .child = content}};
    });
}

/// Keyed by its path, so that it signs one path only.
struct SignedPhoto {
    QString key;
    PhotoPreview::UrlSigner signedUrl;

    static std::shared_ptr<ViewState> createState();
};

class SignedPhotoState : public StateOf<SignedPhoto> {
    void started() override { sign(); }

    Future<> sign() {
        const auto url = co_await settle(inputs().signedUrl(inputs().key));
        set(url_, url.ok() ? trimmed(url.value()) : QString());
    }

    /// The address on show may have expired since it was signed.
    Future<> open() {
        co_await sign();
        if (mounted() && !url_->isEmpty()) showInFull(context(), *url_);
    }

    View build(Context) override {
        if (isBlank(url_)) return Placeholder{.waiting = !url_};
        return Pressable{.name = u"tempi-checkin-photo"_s,
                         .label = u"Photo du pointage"_s,
                         .onTap = [this] { open(); },
                         .child = CvNetworkImageTransition{
                             .source = {*url_, kPreviewBound}, .radius = kControlRadius, .placeholder = Placeholder{}}};
    }

    /// Nothing while it is being signed; empty when it could not be.
    OptionalText url_;
};

std::shared_ptr<ViewState> SignedPhoto::createState() {
    return std::make_shared<SignedPhotoState>();
}

} // namespace

View PhotoPreview::build(Context context) const {
    const bool shown = !tempiWatchPrivacy(context) && !path.isEmpty();
    return Box{.width = kSide, .height = kSide, .child = shown ? View(SignedPhoto{path, signedUrl}) : Placeholder{}};
}

} // namespace tempi
