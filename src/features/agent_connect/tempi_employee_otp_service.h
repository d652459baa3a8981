// The backend's side of an employee's sign-in by code: may this address have a code, and is this session an
// employee's for the route.
#pragma once

#include "access/tempi_employee_otp_session.h"
#include "backend/backend_client.h"
#include <functional>

#include "core/clock.h"

namespace tempi {

struct TempiEmployeeOtpPreflightResult {
    bool allowed = false;
    bool employeeFlow = false;
    bool productAllowed = false;
    bool canSendCode = false;
    QString status;
    QString message;

    static TempiEmployeeOtpPreflightResult fromMap(const Json& answer);
    bool isReadyForOtp() const;
};

class TempiSupabaseEmployeeOtpService {
public:
    explicit TempiSupabaseEmployeeOtpService(std::shared_ptr<BackendClient> client) : client_(std::move(client)) {}

    /// Fails as the call does.
    Future<TempiEmployeeOtpPreflightResult> preflight(QString email, QString inviteToken) const;
    /// Fails as the call does.
    Future<TempiEmployeeOtpResolution> resolveSession(QString inviteToken) const;

private:
    std::shared_ptr<BackendClient> client_;
};

struct TempiEmployeeOtpRequirementRequest {
    QString route;
    std::shared_ptr<BackendClient> client;
    /// Resolved again this many times, `pendingRetryDelay` apart, while the backend says the session is not there yet.
    int pendingRetries = 0;
    Duration pendingRetryDelay = 300ms;
    bool resolveAfterOtp = false;
};

/// Never fails: a failure is a requirement with a French message.
Future<TempiEmployeeOtpSessionRequirement>
tempiRequireEmployeeOtpSessionForRoute(TempiEmployeeOtpRequirementRequest request);

} // namespace tempi

namespace tempi {

/// Whether the user has a session that counts here: none while they have logged out on purpose.
bool tempiHasConnectSession(const std::shared_ptr<BackendClient>& client);

/// Ends when a session exists or could be restored or refreshed, after 8 s, or once `isShown` answers false. It
/// restores nothing while the user has logged out on purpose.
Future<void> tempiWaitForRecoverableSession(std::shared_ptr<BackendClient> client, std::function<bool()> isShown);

} // namespace tempi
