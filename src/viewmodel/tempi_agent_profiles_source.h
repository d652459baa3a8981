// The agent profiles of a workspace as the display scope of the sanctions and pay sections reads them.
#pragma once

#include "data/tempi_api.h"
#include "domain/people/tempi_agent_display_scope.h"

namespace tempi {

/// The service's signed-in user, and its roster read without the owner's archived agents.
TempiAgentProfilesSource tempiAgentProfilesSource(std::shared_ptr<TempiService> service);

class AdminTempiroVm;

/// The members that the dashboard's team and member choice leaves: none for the whole workspace.
std::optional<QSet<QString>> tempiDashboardDisplayedUserUids(const AdminTempiroVm& vm);

} // namespace tempi
