// Taking an agent out of one workspace: a preview that gives the agent's revision, then the removal against it.
#pragma once

#include "backend/backend_client.h"
#include "core/text.h"

namespace tempi {

struct TempiAgentRemovalPreview {
    QString workspaceId;
    QString agentProfileId;
    /// Sent back with the removal, which the backend refuses once the agent has changed.
    QString revision;
    QString workspaceName;

    bool operator==(const TempiAgentRemovalPreview&) const = default;
};

namespace TempiAgentRemovalApi {

struct Agent {
    QString workspaceId;
    QString agentProfileId;
};

/// A FormatError unless the answer is about this agent, keeps the histories, and carries its revision.
Future<TempiAgentRemovalPreview> preview(std::shared_ptr<BackendClient> client, Agent agent);

struct Removal {
    QString workspaceId;
    QString agentProfileId;
    QString expectedRevision;
    QString reason;
};

/// A FormatError unless the backend confirms the removal of this agent.
Future<> remove(std::shared_ptr<BackendClient> client, Removal removal);

/// After a removal whose answer was lost: true once the backend no longer knows the agent in the workspace, false
/// while it still offers to remove them. Fails when it does not tell.
Future<bool> removed(std::shared_ptr<BackendClient> client, Agent agent);

/// The French sentence for any failure of either step.
QString removalError(const Failure& failure);

/// Why the backend refused a removal, where it named a rule of its own; empty otherwise.
QString removalRefusalCause(const Failure& failure);

} // namespace TempiAgentRemovalApi
} // namespace tempi
