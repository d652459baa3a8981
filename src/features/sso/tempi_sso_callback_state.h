// What the single sign-on callback page shows, as a value read from the callback address.
#pragma once

#include "core/uri.h"
#include "ui/kit/icon.h"

namespace tempi {

struct TempiSsoCallbackState {
    QString title;
    QString message;
    Icons icon = Icons::none;
    QString nextPath;
    std::optional<Uri> returnTo;
    QString code;
    QString state;
    /// The exchange can run.
    bool ready = false;
    bool recovery = false;

    /// `base` is the application's own address, which on the desktop has no web origin.
    static TempiSsoCallbackState fromUri(const Uri& callback, const Uri& base = {});
    TempiSsoCallbackState loading() const;
    TempiSsoCallbackState failed(const QString& code) const;
    /// The web dashboard's fragment route of the next path.
    Uri nextUri() const;

    bool operator==(const TempiSsoCallbackState&) const = default;
};

/// The callback address that the exchange is told it was sent to.
Uri tempiAbsoluteSsoReturnTo(const Uri& withoutHandoff, const Uri& base);

} // namespace tempi
