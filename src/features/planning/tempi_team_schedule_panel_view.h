// The planning page as the user sees it: the header bar, the feedback line, one or two week cards and the counts
// under them. It keeps no planning of its own: the panel hands it the matrix and takes back every choice.
#pragma once

#include "features/planning/tempi_schedule_grid.h"
#include "features/planning/tempi_schedule_selection_views.h"
#include "features/planning/tempi_schedule_status.h"
#include "viewmodel/tempi_planning_team_catalog.h"

namespace tempi {

/// What the page's body stands for. A planning that cannot be read is never shown empty, nor as loading, nor with
/// the rows of weeks held from before; those are shown only when it is known whose rows they are.
enum class TempiSchedulePageLook { loading, failed, empty, weeks };

struct TempiTeamSchedulePanelView {
    std::shared_ptr<TempiService> service;
    TempiScopedCacheKey cacheKey;
    // Already cut to the chosen team, in the page's zone, and marked not editable without the right.
    TempiSchedule matrix;
    OptionalText selectedUserUid;
    TempiAgentProfilesLoader loadAgentProfiles;
    bool loading = false;
    TempiSchedulePageLook look = TempiSchedulePageLook::loading;
    bool twoWeeks = false;
    OptionalText chosenTeamId;
    QList<TempiRoleFilter> teamOptions;
    // Feedback on an edit or an action, or that the weeks on show could not be read again.
    OptionalText message;
    // Why the planning could not be read, until a read succeeds.
    OptionalText failure;
    Callback<> onReload;
    Callback<bool> onSetTwoWeeks;
    Callback<OptionalText> onSetTeam;
    // Each absent while the planning cannot be edited here.
    Callback<> onSyncAgents;
    Callback<> onConfigureHours;
    Callback<> onSetAnchor;
    TempiScheduleCellActions cellActions;
    // Owned by the panel, which clears it when the page's subject changes.
    std::shared_ptr<TempiScheduleSelectionController> selection;
    // The week the grouped actions act on.
    int selectionWeek = 1;
    Callback<int> applyBulkScheduleCellShift;
    Callback<TempiScheduleAgentAction> applyBulkScheduleAgentAction;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
