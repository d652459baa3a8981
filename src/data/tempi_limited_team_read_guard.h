// Keeps team-wide reads from being made for someone who may only see themself. One access check serves for a while.
#pragma once

#include "access/tempi_product_access.h"
#include "backend/backend_client.h"
#include "core/generation.h"
#include "core/text.h"

namespace tempi {

/// It could not be established whom the signed-in user may see.
struct TempiLimitedReadScopeUnavailable : Error {
    QString kind() const override { return u"TempiLimitedReadScopeUnavailable"_s; }
};

struct TempiTeamRead {
    OptionalText workspaceId;
    /// The backend narrows this read to the user's own entry, so it suits a member without a team, or unknown rights.
    bool allowPersonalDirectory = false;
};

/// True when the read must not be made. May fail with TempiLimitedReadScopeUnavailable.
Future<bool> tempiSkipLimitedTeamRead(std::shared_ptr<BackendClient> client, TempiTeamRead read);

Future<bool> tempiMayAutomaticallyActivate(std::shared_ptr<BackendClient> client);

/// One access check per backend client, which the callers of one key share while it runs and for a while after it
/// answered: 15 s, or 1 s when the access could not be established.
class LimitedTeamReadGuard : public Shared {
public:
    using Decision = TempiProductAccessDecision;

    Future<Decision> check(const QString& key, const Task<Decision>& read);

private:
    Future<Decision> held(Task<Decision> read, Generation::Turn turn);

    QString key_;
    std::optional<Duration> expiry_; // none while the check runs
    std::optional<Future<Decision>> held_;
    Generation checks_;
};

} // namespace tempi
