// The dashboard's selectors, wired to its view model. The header and the filter sheet show the same ones.
#pragma once

#include "ui/view/view.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

struct TempiFilterControls {
    std::shared_ptr<AdminTempiroVm> vm;
    /// The header's forms, in place of the sheet's.
    bool compact = false;

    View workspace(bool supportMode) const;
    View scope() const;
    View captureScope() const;
    View period() const;
    View timezone(int width = kFill) const;
};

} // namespace tempi
