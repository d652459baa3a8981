// In a header too narrow for the selectors: one button that sums the filters up and opens a sheet of them.
#pragma once

#include "ui/view/view.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

struct TempiMobileFiltersPanel {
    std::shared_ptr<AdminTempiroVm> vm;
    bool isOwner = false;
    bool supportMode = false;
    Callback<> onPurge;

    View build(Context context) const;
};

} // namespace tempi
