// The settings section: a row of tabs, one per destination that the user's access allows, over the destination's
// panel. The destination last opened is remembered per user and workspace.
#pragma once

#include "access/tempi_access_scope.h"
#include "features/settings/tempi_settings_destinations.h"
#include "ui/view/view.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

namespace TempiSettingsTabPersistence {

Future<OptionalText> readScoped(QString scope);
Future<void> writeScoped(QString scope, QString value);
/// What this process has already read or written.
OptionalText sessionValueFor(const QString& scope);

} // namespace TempiSettingsTabPersistence

struct TempiFlatSettingsNavigation {
    std::shared_ptr<AdminTempiroVm> viewModel;
    TempiAccessScope accessScope;
    /// Told of a saved change that other pages must follow.
    Callback<> onSettingsMutated;

    static std::shared_ptr<ViewState> createState();
};

/// What the dashboard opens for its settings section.
struct TempiAdminSettingsWithInvitations {
    std::shared_ptr<AdminTempiroVm> viewModel;
    TempiAccessScope accessScope;
    Callback<> onSettingsMutated;

    View build(Context) const { return TempiFlatSettingsNavigation{viewModel, accessScope, onSettingsMutated}; }
};

/// A destination's tab; the one that ends the workspace's destinations is closed by a line.
struct TempiSettingsNavigationTab {
    TempiSettingsDestination destination;
    bool showDivider = false;
    bool selected = false;
    Callback<> onTap;

    View build(Context context) const;
};

} // namespace tempi
