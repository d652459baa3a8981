// Stores for the authentication client that keep their secret in memory, for as long as the client lives.
#pragma once

#include "backend/auth_store.h"

namespace tempi {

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

inline AuthStores memoryAuthStores(std::shared_ptr<AuthStore> session = std::make_shared<MemoryAuthStore>()) {
    return {.session = std::move(session), .pkce = std::make_shared<MemoryAuthStore>()};
}

} // namespace tempi
