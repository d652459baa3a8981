// A place for one secret of the authentication client: the session, or the PKCE verifier.
#pragma once

#include "core/future.h"

namespace tempi {

/// Operations take effect in the order in which they were asked.
class AuthStore : public Shared {
public:
    virtual Future<std::optional<QString>> read() = 0;
    virtual Future<void> write(QString secret) = 0;
    virtual Future<void> remove() = 0;
};

struct AuthStores {
    std::shared_ptr<AuthStore> session;
    std::shared_ptr<AuthStore> pkce;
};

} // namespace tempi
