// The searchable list in which one member, or everybody, is chosen.
#pragma once

#include "ui/view/view.h"
#include "viewmodel/selectors/tempi_scope_options.h"

namespace tempi {

struct TempiScopeDialog {
    TempiScopeDialogData data;
    /// The selection names no team.
    Callback<TempiScopeSelection> onChosen;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
