// The four sections about applications and sites, which share one cached snapshot of the dashboard's scope.
#pragma once

#include "features/applications/tempi_apps_entries.h"
#include "ui/view/view.h"

namespace tempi {

class AdminTempiroVm;

/// An owner is `allowed` to classify for the whole team and to edit the website rules. `onMutation` follows each write.
View tempiBuildUnifiedApplicationsSection(std::shared_ptr<AdminTempiroVm> vm, TempiAppsPanelMode mode, bool allowed,
                                          Callback<> onMutation);

} // namespace tempi
