// Secrets that outlast the process, under the system's own protection.
#pragma once

#include <optional>

#include "core/future.h"
#include "platform/service.h"

namespace tempi {

/// Operations take effect in the order of the calls, and fail with a StateError when the system refuses.
class SecureStorage : public Service<SecureStorage> {
public:
    virtual Future<std::optional<QString>> read(const QString& key) = 0;
    virtual Future<void> write(const QString& key, const QString& value) = 0;
    virtual Future<void> remove(const QString& key) = 0;
};

} // namespace tempi
