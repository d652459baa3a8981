// The planning's edits ready to run: what the user sees at once, and the backend writes that confirm it.
#pragma once

#include "data/tempi_api.h"
#include "domain/schedule/tempi_schedule_edits.h"
#include "viewmodel/tempi_planning_mutations.h"

namespace tempi {

inline const QString kTempiCellSaveFailed = u"Sauvegarde impossible."_s;
inline const QString kTempiBulkCellsFailed = u"Certaines cases n’ont pas pu être enregistrées."_s;
inline const QString kTempiAgentActionFailed = u"Action planning impossible."_s;
inline const QString kTempiBulkAgentActionFailed = u"Action groupée partiellement enregistrée."_s;
inline const QString kTempiWeekModeFailed = u"Mode de rotation impossible."_s;

// False without writes; the backend must confirm every batch.
Future<bool> tempiPersistScheduleWrites(std::shared_ptr<TempiService> service, QString workspaceId,
                                        QList<TempiScheduleCellWrite> writes);

TempiScheduleOperation tempiBulkCellOperation(const QList<TempiScheduleCellKey>& keys,
                                              const TempiTeamScheduleMatrix& matrix,
                                              const TempiScheduleLinkModes& overrides,
                                              const std::shared_ptr<TempiService>& service, int shiftCode,
                                              int preferredWeek);

TempiScheduleOperation tempiAgentOperation(TempiScheduleAgentAction action, const TempiTeamScheduleMatrix& matrix,
                                           std::optional<TempiScheduleLinkMode> modeOverride,
                                           const TempiScheduleWeekRow& row,
                                           const std::shared_ptr<TempiService>& service);

TempiScheduleOperation tempiBulkAgentOperation(TempiScheduleAgentAction action, const TempiTeamScheduleMatrix& matrix,
                                               const TempiScheduleLinkModes& overrides,
                                               const QList<TempiScheduleWeekRow>& rows,
                                               const std::shared_ptr<TempiService>& service);

Future<bool> tempiPersistAgentAction(TempiScheduleAgentAction action, TempiTeamScheduleMatrix matrix,
                                     std::optional<TempiScheduleLinkMode> modeOverride, TempiScheduleWeekRow row,
                                     std::shared_ptr<TempiService> service);

// Refused on a matrix the backend keeps read-only, and for an agent without a user.
Future<bool> tempiRecordOvertimePolicy(TempiScheduleAgentAction action, TempiTeamScheduleMatrix matrix,
                                       TempiScheduleWeekRow row, std::shared_ptr<TempiService> service);

// The first agent of the matrix with the row's profile.
const TempiScheduleAgent* tempiScheduleAgentOf(const TempiTeamScheduleMatrix& matrix, const QString& agentProfileId);

} // namespace tempi
