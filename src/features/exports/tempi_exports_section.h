// The exports section: what the dashboard holds for its scope and period, set against the planned work.
#pragma once

#include "ui/view/view.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

struct TempiExportsSection {
    std::shared_ptr<AdminTempiroVm> vm;

    View build(Context context) const;
};

} // namespace tempi
