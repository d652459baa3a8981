// Offers the page's selection controller to the shell and its selectors.
#pragma once

#include "ui/view/context.h"
#include "viewmodel/selection/tempi_dashboard_selection_controller.h"

namespace tempi {

struct TempiDashboardSelectionScope {
    std::shared_ptr<TempiDashboardSelectionController> controller;

    static void observe(const Context& context, TempiUnifiedSection section) {
        if (const auto scope = context.find<TempiDashboardSelectionScope>()) scope->controller->observeSection(section);
    }

    /// Unchanged outside a dashboard page.
    static QList<TempiWorkspaceOption> rankWorkspaces(const Context& context,
                                                      const QList<TempiWorkspaceOption>& options) {
        const auto scope = context.peek<TempiDashboardSelectionScope>();
        return scope ? scope->controller->rankWorkspaces(options) : options;
    }

    bool operator==(const TempiDashboardSelectionScope&) const = default;
};

} // namespace tempi
