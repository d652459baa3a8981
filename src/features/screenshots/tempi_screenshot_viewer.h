// One capture at full size, in a dialog, with zoom and steps through the gallery's list.
#pragma once

#include "features/screenshots/tempi_screenshot_card_url_cache.h"
#include "features/screenshots/tempi_screenshot_parts.h"

namespace tempi {

struct TempiScreenshotViewer {
    QString name = u"tempi-capture-viewer"_s;
    /// Never empty.
    QList<TempiScreenshot> screenshots;
    int initialIndex = 0;
    TempiSignedUrlLoader signedUrl;
    TempiMemberLabel memberLabel;
    OptionalText timezone;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
