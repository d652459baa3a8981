// Where the session and the PKCE verifier are kept between runs: in the system's secure storage.
#pragma once

#include "backend/auth_store.h"

namespace tempi {

AuthStores tempiNativeAuthStores();

} // namespace tempi
