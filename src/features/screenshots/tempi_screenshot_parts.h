// What the cards and the viewer share: a picture behind a signed address, and the captions set over it.
#pragma once

#include "domain/activity/tempi_screenshot.h"
#include "ui/kit/icon.h"
#include "ui/kit/network_image.h"

namespace tempi {

using TempiMemberLabel = std::function<QString(const QString& userUid)>;

inline const QString kTempiMaskedScreenshotText = u"Capture masquée en mode tutoriel"_s;

/// Captions lie over pictures, so they are white on black in every theme.
inline constexpr QColor kTempiCaptionGround{0, 0, 0, 184};
inline constexpr QColor kTempiDimCaption{255, 255, 255, 190};

QString tempiScreenshotApplication(const TempiScreenshot& screenshot);
/// When it was taken, on the clock of the dashboard's zone, in which the gallery's days are counted.
QString tempiScreenshotTime(const TempiScreenshot& screenshot, const OptionalText& timezone);

/// Spins until the address and then the picture have come.
struct TempiSignedPicture {
    QString key;
    /// It must not fail.
    Future<OptionalText> address;
    QSize bound;
    ImageFit fit = ImageFit::cover;
    double radius = 0;
    /// There was an address, but no picture behind it.
    Callback<> onFailed;
    /// Without an address, or without a picture.
    View fallback;

    static std::shared_ptr<ViewState> createState();
};

struct TempiBrokenPicture {
    QColor color;

    View build(Context) const;
};

/// A round button that stays readable over any picture.
struct TempiPictureButton {
    QString name;
    Icons icon = Icons::none;
    QString tooltip;
    int size = 30;
    Callback<> onTap;

    View build(Context) const;
};

} // namespace tempi
