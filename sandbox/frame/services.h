// The four services behind the sandbox's gateway. Each serves a request or throws a Refusal, and words refusals.
#pragma once

#include "sandbox/frame/sandbox.h"

namespace tempi::sandbox {

Reply serveAuth(Sandbox& sandbox, const Request& request);
Reply authRefusal(const Refusal& refusal);

Reply serveDatabase(Sandbox& sandbox, const Request& request);
Reply databaseRefusal(const Refusal& refusal);

Reply serveStorage(Sandbox& sandbox, const Request& request);
Reply storageRefusal(const Refusal& refusal);

Reply serveFunction(Sandbox& sandbox, const Request& request);
Reply functionRefusal(const Refusal& refusal);

/// The user whose token the request bears; null for the public key. Refuses a forged or expired token.
const User* callerOf(Sandbox& sandbox, const Request& request);

} // namespace tempi::sandbox
