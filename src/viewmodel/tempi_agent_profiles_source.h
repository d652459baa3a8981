// The agent profiles of a workspace as the display scope of the sanctions and pay sections reads them.
#pragma once

#include "data/tempi_api.h"
#include "domain/people/tempi_agent_display_scope.h"

namespace tempi {

/// The service's signed-in user, and its roster read without the owner's archived agents.
TempiAgentProfilesSource tempiAgentProfilesSource(std::shared_ptr<TempiService> service);

} // namespace tempi
