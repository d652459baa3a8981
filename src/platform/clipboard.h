// The system's clipboard, for plain text and pictures.
#pragma once

#include "core/future.h"
#include "platform/service.h"

#include <QImage>

namespace tempi {

class Clipboard : public Service<Clipboard> {
public:
    /// Fails with a StateError when the clipboard refuses.
    virtual Future<void> setText(const QString& text) = 0;
    virtual Future<void> setImage(const QImage& image) = 0;
};

class SystemClipboard final : public Clipboard {
public:
    Future<void> setText(const QString& text) override;
    Future<void> setImage(const QImage& image) override;
};

} // namespace tempi
