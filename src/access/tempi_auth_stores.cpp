/*
 * Gives the backend client its two stores, each a thin adapter that ties one fixed key to the
 * process-wide secure storage. The adapters hold no secret themselves, so separately made ones see
 * the same entries.
 */
#include "access/tempi_auth_stores.h"

#include "core/process_wide.h"
#include "platform/secure_storage.h"

namespace tempi {
namespace {

class SecureAuthStore : public AuthStore {
public:
    explicit SecureAuthStore(QString key) : key_(std::move(key)) {}

    Future<std::optional<QString>> read() override { return processWide<SecureStorage>().read(key_); }
    Future<void> write(QString secret) override { return processWide<SecureStorage>().write(key_, secret); }
    Future<void> remove() override { return processWide<SecureStorage>().remove(key_); }

private:
    QString key_;
};

} // namespace

AuthStores tempiNativeAuthStores() {
    // Under a changed key name, a session already stored would no longer be found.
    return {.session = std::make_shared<SecureAuthStore>(u"tempi.native.supabase.session.v1"_s),
            .pkce = std::make_shared<SecureAuthStore>(u"tempi.native.supabase.pkce.v1"_s)};
}

} // namespace tempi
