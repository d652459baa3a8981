// Carries requests to a sandbox in the same process, on the virtual clock.
#pragma once

#include "backend/backend_config.h"
#include "sandbox/frame/sandbox.h"

namespace tempi {

/// Makes the sandbox answer every request, whatever its host. Call it again after resetWorld.
void connectToSandbox(std::shared_ptr<sandbox::Sandbox> sandbox);

BackendConfig configOf(const sandbox::Sandbox& sandbox);

} // namespace tempi
