// The month calendar of the dashboard's members. It loads the planning, pay and sanctions that its days are set
// against.
#pragma once

#include "domain/activity/tempi_five_minute_bucket.h"
#include "ui/view/view.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

struct TempiPlannedHistoryGrid {
    QString key;
    QString name;
    std::shared_ptr<AdminTempiroVm> viewModel;
    QList<TempiDailySummary> monthSummaries;
    /// May be null.
    TempiBucketList fiveMinuteBuckets;
    /// Any day of the month.
    QDate monthAnchor;
    QString timezone;
    std::optional<QDate> selectedDay;
    /// The calendar's days have all been loaded, so one without activity is graded too.
    bool rangeComplete = false;
    Callback<QDate> onSelectDay;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
