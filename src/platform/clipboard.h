// The system's clipboard, for plain text.
#pragma once

#include "core/future.h"
#include "platform/service.h"

namespace tempi {

class Clipboard : public Service<Clipboard> {
public:
    /// Fails with a StateError when the clipboard refuses.
    virtual Future<void> setText(const QString& text) = 0;
};

class SystemClipboard final : public Clipboard {
public:
    Future<void> setText(const QString& text) override;
};

} // namespace tempi
