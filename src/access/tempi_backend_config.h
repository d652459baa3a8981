// Finds the backend: in the constants of the build, else by asking the runtime-configuration function.
#pragma once

#include "backend/backend_config.h"

namespace tempi {

/// None when nothing names a usable backend. Fails when the function cannot be reached within 8 s, or refuses.
Future<std::optional<BackendConfig>> tempiLoadBackendConfig();

} // namespace tempi
