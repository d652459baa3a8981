// Has the backend mail an invitation, or the sign-in guide, to an invited person or a member.
#pragma once

#include "backend/backend_client.h"

namespace tempi {

struct TempiInvitationMail {
    QString workspaceId;
    QString kind; // "invite" or "member"
    QString entityId;
    bool includeGuide = false;
};

namespace TempiLimitedManagementSupabaseService {
// Fails unless the backend confirms that it took the mail.
Future<void> sendInvitation(std::shared_ptr<BackendClient> client, TempiInvitationMail mail);
} // namespace TempiLimitedManagementSupabaseService

} // namespace tempi
