// The photo taken at a check-in, as a square that opens it in full.
#pragma once

#include "core/future.h"
#include "core/text.h"
#include "ui/view/view.h"

namespace tempi {

/// While masking is on it asks for nothing.
struct PhotoPreview {
    static constexpr int kSide = 96;
    using UrlSigner = std::function<Future<OptionalText>(const QString& path)>;

    /// In the storage; empty for no photo.
    QString path;
    UrlSigner signedUrl;

    View build(Context context) const;
};

} // namespace tempi
