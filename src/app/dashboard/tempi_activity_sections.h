// The panels that only show what the view model holds or reads, each given its share of it.
#pragma once

#include "ui/view/view.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

View tempiPresenceSection(const std::shared_ptr<AdminTempiroVm>& vm);
View tempiProductivitySection(const std::shared_ptr<AdminTempiroVm>& vm);
View tempiInputSection(const std::shared_ptr<AdminTempiroVm>& vm);
View tempiWorkspaceFraudSection(const AdminTempiroVm& vm);
/// The review of the workspace's fraud cases, for the platform's own owners, from the month of the period in view.
View tempiBuildUnifiedFraud(const AdminTempiroVm& vm);
View tempiDownloadsSection(const AdminTempiroVm& vm);

} // namespace tempi
