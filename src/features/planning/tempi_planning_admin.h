// The workspace's own planning settings: its day and night hours, the date that anchors its two-week rotation, and
// the agents brought in from the team inbox. Each answers none when done (the page reads the planning again), an
// empty text when dismissed, else the message the page shows.
#pragma once

#include "data/tempi_api.h"
#include "domain/schedule/tempi_agent_hours.h"
#include "features/planning/tempi_agent_hours_dialog.h"
#include "ui/view/views.h"

namespace tempi {

enum class TempiPlanningAdminAction { syncAgents, configureHours, setAnchor };

struct TempiAnchorResult {
    QDate anchorDate;
    int weekNo = 1;
};

// None when dismissed; with `save`, the hours once saved. A pause left empty counts as none at all.
Future<std::optional<TempiAgentHoursResult>> showTempiShiftTemplateDialog(Context context,
                                                                          TempiTeamScheduleMatrix matrix,
                                                                          std::optional<TempiShiftHoursSave> save = {});
// Stays open while the date does not read.
Future<std::optional<TempiAnchorResult>> showTempiRotationAnchorDialog(int week, Context context);

Future<OptionalText> tempiRunPlanningAdminAction(TempiPlanningAdminAction action, std::function<bool()> allowed,
                                                 Context context, TempiTeamScheduleMatrix matrix,
                                                 std::shared_ptr<TempiService> service);

// Without a planning loaded there is no matrix: the workspace is the one selected.
Future<OptionalText> tempiSyncCrewpodAgents(std::function<bool()> allowed, std::shared_ptr<TempiService> service,
                                            QString workspaceId);

} // namespace tempi
