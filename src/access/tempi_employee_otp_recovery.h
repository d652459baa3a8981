// Lets the agent link pick up again just after an employee has signed in with a code.
#pragma once

#include "backend/backend_client.h"

namespace tempi {

void tempiRememberEmployeeOtpPostAuthRecovery(const QString& inviteToken, const QString& route);
/// True for five minutes after the above, for the same invitation and route.
bool tempiHasRecentEmployeeOtpPostAuthRecovery(const QString& inviteToken, const QString& route);
void tempiClearEmployeeOtpPostAuthRecovery();

/// Takes up the stored session when the client has none, unless the user logged out. Whether it has one afterwards.
Future<bool> tempiRecoverPersistedEmployeeOtpSession(std::shared_ptr<BackendClient> client);

} // namespace tempi
