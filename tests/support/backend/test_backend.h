// A sandbox and a client connected to it: `TestBackend backend(Account::owner);`
#pragma once

#include "access/tempi_access_scope.h"
#include "backend/backend_client.h"
#include "support/backend/sandbox_transport.h"
#include "support/core/test_world.h"

namespace tempi {

using sandbox::Account;
using sandbox::kAnyRequest;

class TestBackend {
public:
    /// Signed in as `account`, or signed out without one. The record of requests starts empty.
    explicit TestBackend(std::optional<Account> account = {}, sandbox::SandboxOptions options = {});

    void signInAs(Account account);
    void signOut();

    sandbox::Sandbox& sandbox() const { return *sandbox_; }
    sandbox::Company& company() const { return sandbox_->company(); }
    sandbox::Faults& faults() const { return sandbox_->faults(); }
    int count(const char* request) const { return sandbox_->count(request); }
    Json lastParameters(const char* request) const { return sandbox_->lastParameters(request); }

    /// The first workspace, in which every account but the outsider belongs.
    QString workspaceId() const { return company().workspaces.front().id; }

    const std::shared_ptr<BackendClient>& client() const { return client_; }

private:
    std::shared_ptr<sandbox::Sandbox> sandbox_;
    std::shared_ptr<BackendClient> client_;
};

/// What a workspace's owner may do there, for a page shown without the shell that would resolve it.
TempiAccessScope ownerAccessScope(const QString& workspaceId);

} // namespace tempi
