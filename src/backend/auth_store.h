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

/// Keeps the secret for as long as it lives.
class MemoryAuthStore : public AuthStore {
public:
    Future<std::optional<QString>> read() override { return Future<std::optional<QString>>::ready(secret_); }

    Future<void> write(QString secret) override {
        secret_ = std::move(secret);
        return Future<void>::ready();
    }

    Future<void> remove() override {
        secret_.reset();
        return Future<void>::ready();
    }

private:
    std::optional<QString> secret_;
};

struct AuthStores {
    std::shared_ptr<AuthStore> session = std::make_shared<MemoryAuthStore>();
    std::shared_ptr<AuthStore> pkce = std::make_shared<MemoryAuthStore>();
};

} // namespace tempi
