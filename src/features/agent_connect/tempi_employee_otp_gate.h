// The employee path of the connect route: the sign-in by code, then the check that this is the invited employee.
#pragma once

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

/// The sign-in asked for on the employee path.
struct TempiAgentLoginRequiredPage {
    QString returnRoute;
    std::shared_ptr<TempiSupabaseSessionController> sessionController;
    Callback<> onSignedIn;

    View build(Context context) const;
};

} // namespace tempi
