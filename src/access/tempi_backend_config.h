// Finds the backend: in the constants of the build, else by asking the runtime-configuration function.
#pragma once

#include "backend/backend_config.h"

namespace tempi {

/// The configuration names its backend in a way that no retry can mend. The message, in French, names the key.
struct TempiBackendConfigRefused : FormatError {
    using FormatError::FormatError;
    QString kind() const override { return u"TempiBackendConfigRefused"_s; }
};

/// None when nothing names a backend. Fails when the function cannot be reached within 8 s, or refuses; fails with
/// TempiBackendConfigRefused when the backend it names is not one to contact or has no key.
Future<std::optional<BackendConfig>> tempiLoadBackendConfig();

} // namespace tempi
