// The dashboard's header: one line of filters where they fit, else a summary that opens them in a sheet.
#pragma once

#include "ui/view/view.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

struct TempiTopControls {
    QString name = u"tempi-top-controls"_s;
    std::shared_ptr<AdminTempiroVm> vm;
    /// Only owners choose the workspace, the team and the member.
    bool isOwner = false;
    bool isInternalOwner = false;
    bool showsScreenshots = false;
    /// Called once the user has confirmed.
    Callback<> onPurge;
    /// The monthly performance page's own buttons, placed last.
    View performanceActions;

    View build(Context context) const;
};

} // namespace tempi
