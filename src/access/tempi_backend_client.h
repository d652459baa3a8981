// The one backend client of the process.
#pragma once

#include "backend/backend_client.h"

namespace tempi {

// Null until the backend is initialised.
std::shared_ptr<BackendClient> tempiBackendClient();
void tempiSetBackendClient(std::shared_ptr<BackendClient> client);

} // namespace tempi
