// Offers the shell's operation controller to every view below it, and shows what that controller is doing.
#pragma once

#include "ui/view/view.h"
#include "viewmodel/tempi_dashboard_operation_controller.h"

namespace tempi {

struct TempiDashboardOperationScope {
    using Controller = std::shared_ptr<TempiDashboardOperationController>;

    Controller controller;
    View child;
    /// The dashboard's, on whose clock the end of an operation is told.
    OptionalText timezone;

    /// The nearest controller, or null. The view is rebuilt whenever it notifies: each second of an operation.
    static Controller maybeOf(Context context);
    /// The same where there must be one.
    static Controller of(Context context);
    /// That of the nearest controller, or 0: what a view keys its loads on to read again at each refresh.
    static int primaryDataGenerationOf(Context context);

    View build(Context) const;
};

/// The line that tells of the running or the last operation. It alone is rebuilt as the stopwatch advances.
struct TempiDashboardOperationBanner {
    /// Said while there is no operation to tell of.
    QString fallback;

    View build(Context context) const;
};

} // namespace tempi
