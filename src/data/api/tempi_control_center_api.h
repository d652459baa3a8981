// The state of a member's agent and productive session, the groups, and the linking of a device. Nothing here fails:
// a failure is logged and gives the empty result.
#pragma once

#include "data/api/tempi_control_center_member_api.h"
#include "domain/people/tempi_teams.h"
#include "domain/policy/tempi_agent_status.h"

namespace tempi {

namespace TempiControlCenterApi {

/// Without a user, the signed-in one's.
Future<std::optional<TempiRuntimeStatus>> fetchRuntimeStatus(std::shared_ptr<TempiApi> api, OptionalText userUid = {});
Future<std::optional<TempiProductivitySessionStatus>> fetchProductivitySessionStatus(std::shared_ptr<TempiApi> api,
                                                                                     OptionalText userUid = {});

struct WorkspaceMember {
    QString userUid;
    QString workspaceId;
};

/// When one of these fails for the signed-in user, the plain read answers in its place.
Future<std::optional<TempiRuntimeStatus>> fetchWorkspaceRuntimeStatus(std::shared_ptr<TempiApi> api,
                                                                      WorkspaceMember member);
Future<std::optional<TempiProductivitySessionStatus>>
fetchWorkspaceProductivitySessionStatus(std::shared_ptr<TempiApi> api, WorkspaceMember member);

struct Activation {
    /// Nobody asked for it, so it is made only for those whose access allows that.
    bool automatic = false;
};

Future<std::optional<TempiProductivitySessionStatus>> activateProductivitySession(std::shared_ptr<TempiApi> api,
                                                                                  Activation activation = {});
Future<std::optional<TempiProductivitySessionStatus>> deactivateProductivitySession(std::shared_ptr<TempiApi> api);

Future<QList<TempiGroupProfile>> fetchGroupDirectory(std::shared_ptr<TempiApi> api);
Future<std::optional<TempiGroupProfile>> upsertGroupProfile(std::shared_ptr<TempiApi> api, TempiGroupProfile group);

struct TicketRequest {
    OptionalText workspaceId;
    OptionalText deviceId;
    OptionalText deviceIdentifier;
    OptionalText deviceNonce;
    OptionalText loopbackUrl;
    OptionalText platform;
    OptionalText appVersion;
};

/// None without a workspace.
Future<std::optional<TempiAgentAuthTicket>> issueAgentAuthTicket(std::shared_ptr<TempiApi> api, TicketRequest request);

struct Handoff {
    QString ticketFingerprint;
    QString deviceIdentifier;
    QString deviceNonce;
};

/// Whether the agent has confirmed that it received its ticket.
Future<bool> isAgentAuthHandoffAcknowledged(std::shared_ptr<TempiApi> api, Handoff handoff);

struct Device {
    QString deviceIdentifier;
    QString platform;
};

/// None unless the device is tracked for exactly one workspace.
Future<std::optional<TempiAgentTrackingScope>> resolveAgentTrackingScope(std::shared_ptr<TempiApi> api, Device device);

} // namespace TempiControlCenterApi

namespace TempiControlCenterRepository {
using namespace TempiControlCenterApi;
using namespace TempiControlCenterMemberApi;
} // namespace TempiControlCenterRepository

} // namespace tempi
