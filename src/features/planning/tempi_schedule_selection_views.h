// The controls of multiple selection: the switch in the page's header and the toolbar of grouped actions, which
// both follow the page's selection on their own.
#pragma once

#include "domain/schedule/tempi_schedule_patch.h"
#include "ui/view/views.h"
#include "viewmodel/tempi_planning_load.h"
#include "viewmodel/tempi_schedule_selection.h"

namespace tempi {

struct TempiScheduleSelectionToggle {
    std::shared_ptr<TempiScheduleSelectionController> selection;
    // Off while the planning shown cannot be edited, or while none is.
    bool editable = false;

    View build(Context context) const;
};

// "2 agent(s) · 5 case(s)", or the agents alone while no day is picked.
QString tempiScheduleSelectionCounts(const TempiScheduleSelectionController& selection);

struct TempiScheduleBulkToolbar {
    std::shared_ptr<TempiScheduleSelectionController> selection;
    TempiSchedule matrix;
    // The week the all-agents button acts on: the one shown alone, else the selection's.
    int week = 1;
    Callback<int> applyBulkScheduleCellShift;
    Callback<TempiScheduleAgentAction> applyBulkScheduleAgentAction;

    View build(Context context) const;
};

// Lets every press through to the schedule, right clicks included, so that the cells' own menus open.
struct TempiContextMenuGuard {
    View child;

    View build(Context) const { return child; }
};

} // namespace tempi
