// One cell of the gallery: a capture's thumbnail, who and what it shows, and the button that archives it.
#pragma once

#include "features/screenshots/tempi_screenshot_card_url_cache.h"
#include "features/screenshots/tempi_screenshot_parts.h"

namespace tempi {

/// Fills the room it is given. While masking is on it asks for no picture.
struct TempiScreenshotCard {
    QString key;
    QString name = u"tempi-capture"_s;
    TempiScreenshot screenshot;
    /// When it cannot be shown, the full capture is.
    QString imagePath;
    TempiSignedUrlLoader signedUrl;
    TempiMemberLabel memberLabel;
    OptionalText timezone;
    Callback<> onTap;
    Callback<> onToggleHidden;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
