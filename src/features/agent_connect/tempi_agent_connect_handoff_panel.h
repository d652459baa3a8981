// What a signed-in owner or a confirmed employee sees on the connect route: one button that links the agent.
#pragma once

#include "backend/backend_client.h"
#include "core/uri.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiEmployeeOtpResolution;

struct TempiAgentConnectHandoffPanel {
    std::shared_ptr<BackendClient> client;
    /// Its query carries the agent's parameters.
    Uri routeUri;

    static std::shared_ptr<ViewState> createState();
};

/// Shown once the agent has its ticket: back into the agent, or on to the dashboard.
struct TempiAgentSuccessActionsPanel {
    Uri routeUri;
    Callback<Uri> onOpen;
    std::optional<Uri> nativeReturnUri;
    bool showNativeReturn = false;

    View build(Context context) const;
};

/// Opens the employee's own default route, once the current frame is done.
void tempiNavigateToEmployeeDashboard(const Context& context, const TempiEmployeeOtpResolution& resolution);

} // namespace tempi
