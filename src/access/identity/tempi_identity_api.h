// The clients of the identity procedures. A call needs a signed-in user, and fails when that user has changed by the
// time the answer comes. Answers are checked for their contract; the records decode them.
#pragma once

#include "access/identity/tempi_identity_records.h"
#include "backend/backend_client.h"

namespace tempi {

/// This product's own procedures, each about one workspace.
class TempiOperationalIdentityApi : public Shared {
public:
    struct Consent {
        bool enabled = false;
        /// In decimal.
        QString expectedRevision;
        QString idempotencyKey;
        QString workspaceId;
    };

    static std::shared_ptr<TempiOperationalIdentityApi> supabase(std::shared_ptr<BackendClient> client);
    explicit TempiOperationalIdentityApi(std::shared_ptr<BackendClient> client) : client_(std::move(client)) {}

    Future<void> selectWorkspace(QString workspaceId);
    Future<Json> consentStatus(QString workspaceId);
    Future<Json> setConsent(Consent consent);

private:
    Future<Json> call(QString procedure, QString workspaceId, JsonObject parameters = {});

    std::shared_ptr<BackendClient> client_;
};

/// The procedures of the account platform.
class TempiIdentityApi : public Shared {
public:
    struct NewWorkspace {
        QString idempotencyKey;
        QString name;
    };
    struct NewOwner {
        QString displayName;
        QString idempotencyKey;
        QString workspaceName;
    };
    struct Acceptance {
        QString displayName;
        QString idempotencyKey;
        QString invitationId;
    };

    static std::shared_ptr<TempiIdentityApi> supabase(std::shared_ptr<BackendClient> client);
    explicit TempiIdentityApi(std::shared_ptr<BackendClient> client) : client_(std::move(client)) {}

    OptionalText currentUserId() const { return client_->userId(); }
    OptionalText currentUserEmail() const;
    std::shared_ptr<TempiOperationalIdentityApi> operational() const;

    Future<Json> context();
    Future<Json> workspaces(OptionalText after = {});
    Future<Json> createWorkspace(NewWorkspace workspace);
    Future<Json> bootstrap(NewOwner owner);
    Future<Json> invitation(QString invitationId);
    Future<Json> acceptInvitation(Acceptance acceptance);
    Future<Json> capabilities(QString workspaceId);

    /// Needs no session.
    Future<TempiIdentityAuthContract> authContract();

private:
    Future<Json> call(QString procedure, JsonObject parameters = {});

    std::shared_ptr<BackendClient> client_;
};

} // namespace tempi
