// Trades the one-time code that the account platform sends back after a sign-on for a session of this product.
#pragma once

#include "core/clock.h"
#include "core/future.h"
#include "core/uri.h"

namespace tempi {

struct CorvanaSsoSessionPayload {
    QString accessToken;
    QString refreshToken;
    QString userId;

    bool isValid() const { return !accessToken.isEmpty() && !refreshToken.isEmpty() && !userId.isEmpty(); }
};

/// A refused exchange; its message is the code that the callback page shows.
struct CorvanaSsoExchangeException : Error {
    using Error::Error;
    QString kind() const override { return u"CorvanaSsoExchangeException"_s; }
    QString text() const override { return u"CorvanaSsoExchangeException(" + message() + u")"; }
};

class CorvanaSsoExchangeClient : public Shared {
public:
    /// An exchange that has had no answer by then gives "exchange_failed", so that the page offers its ways out.
    static constexpr Duration kLimit = 20s;

    struct Exchange {
        QString app;
        QString code;
        Uri returnTo;
        QString state;
    };

    /// Follows no redirect and sends no credential of the backend.
    Future<CorvanaSsoSessionPayload> exchange(Exchange request);
};

} // namespace tempi
