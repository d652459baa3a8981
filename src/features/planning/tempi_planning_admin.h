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
/// Sends the anchor from inside its dialog, which stays open and busy until it is applied.
using TempiAnchorSave = std::function<TempiWriteAttempt(TempiAnchorResult)>;

// Stays open while the date does not read; with `save`, until the anchor is applied.
Future<std::optional<TempiAnchorResult>> showTempiRotationAnchorDialog(int week, Context context,
                                                                       TempiAnchorSave save = {});

struct TempiPlanningAdminOutcome {
    /// None when done, an empty text when dismissed, else the message the page shows.
    OptionalText message;
    /// For a write left unconfirmed when its dialog closed: what the next read of the planning tells of it, as the
    /// backend gave it.
    std::function<QString(const TempiTeamScheduleMatrix&)> foundIn;
};

Future<TempiPlanningAdminOutcome> tempiRunPlanningAdminAction(TempiPlanningAdminAction action,
                                                              std::function<bool()> allowed, Context context,
                                                              TempiTeamScheduleMatrix matrix,
                                                              std::shared_ptr<TempiService> service);

// Without a planning loaded there is no matrix: the workspace is the one selected.
Future<OptionalText> tempiSyncCrewpodAgents(std::function<bool()> allowed, std::shared_ptr<TempiService> service,
                                            QString workspaceId);

} // namespace tempi
