#include "features/screenshots/tempi_screenshot_card.h"

#include "domain/format/tempi_formatters.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_platform_filter_bar.h"

namespace tempi {
namespace {

/// Leaves the focus ring in sight around the picture.
constexpr int kFrame = 2;
constexpr int kInset = 8;
constexpr int kArchivedBadgeTop = 40;
constexpr QSize kLargestThumbnail{720, 720};
constexpr QColor kArchivedGround{0xC6, 0x28, 0x28, 225};

View caption(const TempiScreenshot& screenshot, const QString& member, const QString& time) {
    const auto detail = [](const QString& text) {
        return Text{.text = text, .style = TempiTextStyles::caption(kTempiDimCaption), .maxLines = 1};
    };
    return Ground{.fill = kTempiCaptionGround,
                  .radius = kControlRadius,
                  .padding = {9, 5},
                  .child = Column{.children = {Text{.text = time, .style = {12, 700, Qt::white}, .maxLines = 1},
                                               detail(cleaned(member).value_or(tempiScreenshotApplication(screenshot))),
                                               detail(tempiFormatUrlStatus(screenshot.domain, screenshot.pageUrl))}}};
}

View deviceBadge(const TempiScreenshot& screenshot) {
    const Icons icon = tempiAgentPlatformIcon(tempiAgentPlatformFromValue(screenshot.devicePlatform));
    return Ground{
        .fill = kTempiCaptionGround, .radius = kControlRadius, .padding = 6, .child = Icon{icon, 15, Qt::white}};
}

View archivedBadge() {
    return Surface{.fill = kArchivedGround,
                   .radius = 6,
                   .padding = {7, 3},
                   .child = Text{.text = u"Archivée"_s, .style = {11, 600, Qt::white}}};
}

View hideButton(bool hidden, const Callback<>& onTap) {
    return TempiPictureButton{.icon = hidden ? Icons::visibility_off : Icons::visibility,
                              .tooltip = hidden ? u"Afficher"_s : u"Masquer"_s,
                              .onTap = onTap};
}

class ScreenshotCardState : public StateOf<TempiScreenshotCard> {
    void inputsChanged(const TempiScreenshotCard& old) override {
        if (old.imagePath != inputs().imagePath)
            urls_.clear();
        else if (old.screenshot != inputs().screenshot)
            urls_.refreshMetadata();
    }

    View pictureAt(const QString& path, const View& fallback) {
        const Future<OptionalText> address = urls_.load(path, inputs().signedUrl);
        return TempiSignedPicture{.key = path,
                                  .address = address,
                                  .bound = kLargestThumbnail,
                                  .radius = kCardRadius - kFrame,
                                  .onFailed = [this, path, address] { urls_.markFailed(path, address); },
                                  .fallback = fallback};
    }

    View picture(const TempiThemeColors& colors) {
        const View broken = TempiBrokenPicture{colors.muted};
        const QString fullPath = inputs().screenshot.storagePath.value_or(QString());
        if (inputs().imagePath == fullPath) return pictureAt(fullPath, broken);
        // Behind a builder, the full capture is signed only once the thumbnail has failed.
        return pictureAt(inputs().imagePath, Builder{[=, this](Context) { return pictureAt(fullPath, broken); }});
    }

    View build(Context context) override {
        if (tempiWatchPrivacy(context))
            return Card{.child = Align{.child = Muted{.text = kTempiMaskedScreenshotText, .align = Qt::AlignHCenter}}};

        const auto& colors = tempiColors(context);
        const TempiScreenshot& screenshot = inputs().screenshot;
        const QString member = inputs().memberLabel(screenshot.userUid);
        const QString time = tempiScreenshotTime(screenshot, inputs().timezone);
        const View button =
            when(bool(inputs().onToggleHidden), hideButton(screenshot.isHidden, inputs().onToggleHidden));
        const Views layers{
            Positioned::fill(picture(colors)), Positioned{.top = kInset, .right = kInset, .child = button},
            Positioned{.left = kInset, .right = kInset, .bottom = kInset, .child = caption(screenshot, member, time)},
            Positioned{.left = kInset, .top = kInset, .child = deviceBadge(screenshot)},
            when(screenshot.isHidden, Positioned{.left = kInset, .top = kArchivedBadgeTop, .child = archivedBadge()})};
        // The cards of a gallery share one size, and so do their captions and badges: their grounds are drawn once
        // and copied, and the pressable over them paints only its washes and its focus.
        const View pressable = Pressable{.label = joinNonBlank({time, member}, u", "),
                                         .radius = kCardRadius,
                                         .padding = kFrame,
                                         .onTap = inputs().onTap,
                                         .child = Stack{.children = layers}};
        return Ground{.fill = colors.surface2, .border = colors.border, .radius = kCardRadius, .child = pressable};
    }

    TempiScreenshotCardUrlCache urls_;
};

} // namespace

std::shared_ptr<ViewState> TempiScreenshotCard::createState() {
    return std::make_shared<ScreenshotCardState>();
}

} // namespace tempi
