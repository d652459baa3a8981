// The banner at the top of the overview: the state of the agent, and the productive session beside it.
#pragma once

#include "data/tempi_api.h"
#include "features/agent_hub/tempi_agent_hub_actions.h"

namespace tempi {

struct TempiAgentHubPanel {
    std::shared_ptr<TempiApi> api;
    std::optional<TempiRuntimeStatus> runtimeStatus;
    bool busy = false;
    View platformFilterBar;
    TempiAgentHubActions actions;

    View build(Context) const;
};

} // namespace tempi
