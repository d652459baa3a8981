// Lets the overview's loads publish only while the page is on show, and finishes them when it comes back.
#pragma once

#include "ui/view/view.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

struct TempiOverviewRequestLifecycle {
    /// Null until the page has one.
    std::shared_ptr<AdminTempiroVm> viewModel;
    View child;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
