#include "features/screenshots/tempi_screenshot_viewer.h"

#include <QKeyEvent>

#include "core/numbers.h"
#include "domain/format/tempi_formatters.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_zoomable.h"

namespace tempi {
namespace {

constexpr double kLeastZoom = 0.5;
constexpr double kGreatestZoom = 4;
constexpr QSize kLargestPicture{3840, 2400};
constexpr QColor kBackdrop{0, 0, 0, 191};
/// That of the dialog's frame, which the viewer fills.
constexpr int kFrameRadius = 16;
constexpr int kInset = 18;
constexpr int kStepButtonSize = 44;

View titleBar(const QString& time, const QString& member, const Callback<>& close) {
    const View title =
        Text{.text = time + u"  •  " + member, .style = TempiTextStyles::strong(Qt::white), .maxLines = 1};
    const View closeButton = TempiPictureButton{.icon = Icons::close, .tooltip = u"Fermer"_s, .onTap = close};
    return Pad{{kInset, 10, 12, 4}, Row{.gap = 12, .children = {Expanded{.child = title}, closeButton}}};
}

View metadataBox(const TempiScreenshot& screenshot, const QString& member, const QString& position) {
    const auto fact = [](const QString& text, QColor color = Qt::white) {
        return Text{.text = text, .style = TempiTextStyles::body(color), .maxLines = 1};
    };
    const Views facts{fact(position), fact(member), fact(tempiScreenshotApplication(screenshot)),
                      fact(tempiFormatUrlStatus(screenshot.domain, screenshot.pageUrl), kTempiDimCaption)};
    return Surface{.fill = kTempiCaptionGround,
                   .radius = kCardRadius,
                   .padding = {14, 10},
                   .child = Wrap{.gap = 20, .lineGap = 4, .children = facts}};
}

class ScreenshotViewerState : public StateOf<TempiScreenshotViewer> {
    void started() override { index_ = clamp(inputs().initialIndex, 0, count() - 1); }

    int count() const { return int(inputs().screenshots.size()); }

    /// A capture that could not be shown gets another chance when the user comes back to it.
    void stepTo(int index) {
        urls_.clear();
        set(index_, index);
    }

    View stepButton(int direction) {
        const int target = index_ + direction;
        return when(
            count() > 1,
            TempiPictureButton{.icon = direction < 0 ? Icons::chevron_left : Icons::chevron_right,
                               .tooltip = direction < 0 ? u"Capture précédente"_s : u"Capture suivante"_s,
                               .size = kStepButtonSize,
                               .onTap = tapIf(target >= 0 && target < count(), [this, target] { stepTo(target); })});
    }

    /// The arrows step as the buttons do, from wherever the focus is inside the viewer.
    bool stepByKey(const QKeyEvent& event) {
        const int direction = event.key() == Qt::Key_Right ? 1 : event.key() == Qt::Key_Left ? -1 : 0;
        if (direction == 0 || (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        const int target = index_ + direction;
        if (target >= 0 && target < count()) stepTo(target);
        return true;
    }

    View picture(const TempiScreenshot& screenshot) {
        const QString path = screenshot.storagePath.value_or(QString());
        return TempiZoomable{.key = screenshot.id,
                             .minScale = kLeastZoom,
                             .maxScale = kGreatestZoom,
                             .child = TempiSignedPicture{.address = urls_.load(path, inputs().signedUrl),
                                                         .bound = kLargestPicture,
                                                         .fit = ImageFit::contain,
                                                         .fallback = TempiBrokenPicture{kTempiDimCaption}}};
    }

    View build(Context context) override {
        const Callback<> close = [context] { dismissOverlay(context); };
        if (tempiWatchPrivacy(context))
            return DialogBody{.title = kTempiMaskedScreenshotText,
                              .actions = {Button{.label = u"Fermer"_s, .onTap = close}}};

        const TempiScreenshot& screenshot = inputs().screenshots[index_];
        const QString member =
            cleaned(inputs().memberLabel(screenshot.userUid)).value_or(tempiShortId(screenshot.userUid));
        const View metadata = metadataBox(screenshot, member, u"%1 / %2"_s.arg(index_ + 1).arg(count()));
        const View stage = Stack{
            .align = Qt::AlignCenter,
            .children = {Positioned::fill(picture(screenshot)), Positioned{.left = kInset, .child = stepButton(-1)},
                         Positioned{.right = kInset, .child = stepButton(1)},
                         Positioned{.left = kInset, .right = kInset, .bottom = kInset, .child = metadata}}};
        // The picture stops short of the frame's round corners, which would not clip it.
        const View content =
            Column{.children = {titleBar(tempiScreenshotTime(screenshot, inputs().timezone), member, close),
                                Expanded{.child = Pad{6, stage}}}};
        return Interactive{.autofocus = true,
                           .onKey = [this](const QKeyEvent& event) { return stepByKey(event); },
                           .child = Surface{.fill = kBackdrop, .radius = kFrameRadius, .child = content}};
    }

    TempiScreenshotCardUrlCache urls_;
    int index_ = 0;
};

} // namespace

std::shared_ptr<ViewState> TempiScreenshotViewer::createState() {
    return std::make_shared<ScreenshotViewerState>();
}

} // namespace tempi
