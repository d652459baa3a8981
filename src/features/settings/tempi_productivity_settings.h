// The "Productivité" destination of the settings: the owner's own reference day, and the tolerance of the employees'
// productivity, global or in future intervals.
#pragma once

#include "ui/kit/tempi_form_write.h"
#include "ui/view/view.h"
#include "viewmodel/admin_tempiro_vm.h"
#include "viewmodel/tempi_productivity_tolerance_controller.h"

namespace tempi {

struct TempiProductivitySettingsTabs {
    std::shared_ptr<AdminTempiroVm> viewModel;
    OptionalText workspaceId;
    /// Told of a change that the other pages must follow.
    Callback<> onSettingsMutated;

    static std::shared_ptr<ViewState> createState();
};

struct TempiProductivityWorkspaceUnavailable {
    View build(Context) const;
};

struct TempiProductivityToleranceSettingsCard {
    std::shared_ptr<TempiService> service;
    QString workspaceId;
    QString timezone;
    /// Run after each change that the backend accepted.
    Task<> onChanged;

    static std::shared_ptr<ViewState> createState();
};

/// How a change of the tolerance is named in what the card says of it.
TempiWriteWords tempiToleranceChangeWords(const TempiProductivityToleranceController::Change& change);

} // namespace tempi
