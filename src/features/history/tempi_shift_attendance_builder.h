// Loads the arrivals and departures of the dashboard's members by planned shift, anew at each dashboard refresh.
#pragma once

#include "ui/view/view.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

struct TempiShiftAttendanceBuilder {
    std::shared_ptr<AdminTempiroVm> viewModel;
    DateRange range;
    /// The list is empty while it loads, and after a failure, which a line above tells of.
    std::function<View(Context, const QList<TempiDailySummary>&)> builder;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
