// The grid of a period's screen captures. It owns no data: every action goes back to whoever built it.
#pragma once

#include "features/screenshots/tempi_screenshot_card_url_cache.h"
#include "features/screenshots/tempi_screenshot_parts.h"

namespace tempi {

class AdminTempiroVm;

struct TempiScreenshotGallery {
    QString name = u"tempi-captures"_s;
    QList<TempiScreenshot> screenshots;
    bool loading = false;
    OptionalText errorText;
    bool includeArchived = false;
    bool canManageArchived = false;
    /// None for every kind of device.
    OptionalText platform;
    TempiSignedUrlLoader signedUrl;
    TempiMemberLabel memberLabel;
    /// The dashboard's zone, whose clock the capture times are read on.
    OptionalText timezone;
    Callback<TempiScreenshot> onToggleHidden;
    Callback<bool> onIncludeArchived;
    Callback<OptionalText> onPlatformChanged;
    Callback<> onRefresh;

    /// The gallery of the view model's captures, for an owner.
    static TempiScreenshotGallery of(const std::shared_ptr<AdminTempiroVm>& vm);

    View build(Context context) const;
};

} // namespace tempi
