// The platform-wide settings of the internal owner: the runtime policy, the work schedule and the fraud settings,
// loaded, saved and masked as a whole while the tutorial mode is on.
#pragma once

#include "ui/view/view.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

struct TempiGlobalAdminSettingsPanel {
    QString key = u"tempi-global-settings-panel"_s;
    std::shared_ptr<AdminTempiroVm> viewModel;
    /// 0, 1 or 5: that of the administration panel. Another tab shows the same load.
    int tab = 0;
    bool canViewAntiFraud = false;

    static std::shared_ptr<ViewState> createState();
};

/// Whether the stored policy holds what a save sent: the tolerance alone, when that is what it changed.
bool tempiRuntimePolicyHolds(const TempiRuntimePolicy& stored, const TempiRuntimePolicy& sent, bool tolerance);

} // namespace tempi
