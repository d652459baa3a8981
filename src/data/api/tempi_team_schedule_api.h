// A workspace's planning. Every write empties the expected-work cache, whose figures follow from it.
#pragma once

#include "core/text.h"
#include "data/tempi_api.h"
#include "domain/schedule/tempi_schedule_matrix.h"
#include "domain/schedule/tempi_schedule_writes.h"

namespace tempi {

using TempiScheduleBatch = QList<TempiScheduleCellWrite>;

/// The canonical writes, at most 196 to a batch. An agent's writes are split only when they alone are more than that.
QList<TempiScheduleBatch> tempiScheduleWriteBatches(const QList<TempiScheduleCellWrite>& writes);

/// Whether the answer echoes each cell of the batch once, with the shift that was sent, and no other.
bool tempiScheduleBatchResponseMatches(const Json& answer, const TempiScheduleBatch& batch);

namespace TempiTeamScheduleApi {

struct MatrixQuery {
    OptionalText workspaceId;
    QDate date;
    bool showTwoWeeks = false;
};

/// None when the answer is empty or the read is not for this user. A failed read is logged and reaches the caller,
/// which must not take it for an empty planning; so do an answer of another shape than the planning and one that
/// comes back once another user has signed in.
Future<std::optional<TempiTeamScheduleMatrix>> fetchTeamScheduleMatrix(std::shared_ptr<TempiApi> api,
                                                                       MatrixQuery query);

/// True when every batch was confirmed. After a failure, the batches before it stay written.
Future<bool> upsertTeamScheduleCells(std::shared_ptr<TempiApi> api, QString workspaceId,
                                     QList<TempiScheduleCellWrite> cells);

/// As `upsertTeamScheduleCells`, the failure of the first batch that fails passed on.
Future<> writeTeamScheduleCells(std::shared_ptr<TempiApi> api, QString workspaceId,
                                QList<TempiScheduleCellWrite> cells);

struct RotationAnchor {
    QString workspaceId;
    QDate anchorDate;
    int anchorWeekNo = 1;
};
/// Its failure passed on: a lost answer may have set it.
Future<> setScheduleRotationAnchor(const std::shared_ptr<TempiApi>& api, const RotationAnchor& anchor);

struct ShiftTemplateWrite {
    QString workspaceId;
    QString code;
    QString label;
    QString startTime;
    QString endTime;
    int pauseMinutes = 0;
};
Future<> upsertShiftTemplate(const std::shared_ptr<TempiApi>& api, const ShiftTemplateWrite& shift);

Future<bool> syncCrewpodAgentsToTempiProfiles(const std::shared_ptr<TempiApi>& api, const OptionalText& workspaceId);
/// As `syncCrewpodAgentsToTempiProfiles`, its failure passed on.
Future<> syncCrewpodAgents(const std::shared_ptr<TempiApi>& api, const OptionalText& workspaceId);

} // namespace TempiTeamScheduleApi

namespace TempiTeamScheduleRepository = TempiTeamScheduleApi;

} // namespace tempi
