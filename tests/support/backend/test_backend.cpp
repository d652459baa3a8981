/*
 * Builds the sandbox first, then a client configured from it whose secrets live in memory, and
 * drives sign-in and sign-out to completion on the virtual clock.
 */
#include "support/backend/test_backend.h"

#include "support/backend/memory_auth_store.h"

namespace tempi {

TestBackend::TestBackend(std::optional<Account> account, sandbox::SandboxOptions options)
    : sandbox_(std::make_shared<sandbox::Sandbox>(std::move(options))),
      client_(std::make_shared<BackendClient>(configOf(*sandbox_), memoryAuthStores())) {
    connectToSandbox(sandbox_);
    if (account) signInAs(*account);
    // Drops the sign-in's own requests, so counts in a test start at zero.
    sandbox_->forgetRequests();
}

void TestBackend::signInAs(Account account) {
    wait(client_->auth().signInWithPassword(company().user(account).email, sandbox::kDemoPassword));
}

void TestBackend::signOut() {
    wait(client_->auth().signOut());
}

TempiAccessScope ownerAccessScope(const QString& workspaceId) {
    return {.allowed = true,
            .actor = TempiAccessActor::clientOwner,
            .accessSource = u"owner"_s,
            .workspaceId = workspaceId};
}

} // namespace tempi
