// The edits of a planning before they are saved: the matrix as the user sees it at once, the cell writes that make it
// so on the backend, and the key by which an identical edit is recognised. Every edit of a day also writes the same
// weekday of the agent's other week, as the agent's link mode wants it.
#pragma once

#include <QHash>

#include "domain/schedule/tempi_schedule_patch.h"
#include "domain/schedule/tempi_schedule_writes.h"

namespace tempi {

using TempiScheduleLinkModes = QHash<QString, TempiScheduleLinkMode>;

struct TempiScheduleEdit {
    TempiTeamScheduleMatrix base;
    TempiTeamScheduleMatrix optimistic;
    QList<TempiScheduleCellWrite> writes;
    QString mutationKey;
};

// Rest stays rest, a day becomes a night and anything else a day.
int tempiMirrorShiftCode(int shiftCode);

// The names by which actions and link modes enter mutation keys; no mode is "default".
QString tempiScheduleAgentActionName(TempiScheduleAgentAction action);
QString tempiScheduleLinkModeName(std::optional<TempiScheduleLinkMode> mode);

// One day: without a code, a day becomes a night and a rest or a night a day.
TempiScheduleEdit tempiPlanScheduleCell(const TempiScheduleCell& cell, const TempiTeamScheduleMatrix& matrix,
                                        std::optional<TempiScheduleLinkMode> modeOverride,
                                        const TempiScheduleWeekRow& row, std::optional<int> shiftCode = {});

// Where both weeks of one agent's weekday are among the keys, the preferred week's takes the code and the other the
// partner code.
QList<TempiScheduleCellWrite> tempiLinkedScheduleCellWrites(const QList<TempiScheduleCellKey>& keys,
                                                            const TempiTeamScheduleMatrix& matrix,
                                                            const TempiScheduleLinkModes& overrides, int shiftCode,
                                                            int preferredWeek);

// A drag fill or the bulk toolbar's shift.
TempiScheduleEdit tempiBulkCellEdit(const QList<TempiScheduleCellKey>& keys, const TempiTeamScheduleMatrix& matrix,
                                    const TempiScheduleLinkModes& overrides, int shiftCode, int preferredWeek);

QList<TempiScheduleCellWrite> tempiAgentScheduleActionWrites(TempiScheduleAgentAction action,
                                                             const TempiTeamScheduleMatrix& matrix,
                                                             const TempiScheduleWeekRow& row,
                                                             std::optional<TempiScheduleLinkMode> modeOverride = {});

TempiTeamScheduleMatrix tempiOptimisticAgentAction(const TempiTeamScheduleMatrix& matrix,
                                                   const TempiScheduleWeekRow& row, TempiScheduleAgentAction action,
                                                   std::optional<TempiScheduleLinkMode> modeOverride = {});

QString tempiAgentActionMutationKey(const QString& workspaceId, const QString& agentProfileId,
                                    TempiScheduleAgentAction action, std::optional<TempiScheduleLinkMode> modeOverride);
QString tempiBulkAgentActionMutationKey(const QString& workspaceId, TempiScheduleAgentAction action,
                                        const QList<TempiScheduleWeekRow>& rows,
                                        const TempiScheduleLinkModes& overrides);

// Whether a gesture may change the cell: the backend's own flag, an absent one counting as editable.
bool tempiScheduleCellEditable(const TempiTeamScheduleMatrix& matrix, const TempiScheduleCell& cell);

} // namespace tempi
