// The employee path of the connect route: the sign-in by code, then the check that this is the invited employee.
#pragma once

#include <functional>

#include "access/tempi_employee_otp_session.h"
#include "access/tempi_session_controller.h"
#include "core/clock.h"
#include "core/uri.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiAgentConnectEmployeeOtpGate {
    std::shared_ptr<BackendClient> client;
    Uri routeUri;
    /// Of the whole check after a sign-in.
    Duration timeout = 30s;

    static std::shared_ptr<ViewState> createState();
};

/// Waits for the session that a sign-in by code has just made, then checks that it is the invited employee's.
Future<TempiEmployeeOtpSessionRequirement> tempiResumeEmployeeOtpConnectSession(std::shared_ptr<BackendClient> client,
                                                                                std::function<bool()> isShown,
                                                                                QString route);

/// The sign-in asked for on the employee path.
struct TempiAgentLoginRequiredPage {
    QString returnRoute;
    std::shared_ptr<TempiSupabaseSessionController> sessionController;
    Callback<> onSignedIn;

    View build(Context context) const;
};

} // namespace tempi
