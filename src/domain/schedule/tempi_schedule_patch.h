// Every edit of a planning makes a new matrix, so that it can be shown before it is saved, then kept or undone cell
// by cell without disturbing the edits queued after it.
#pragma once

#include "domain/schedule/tempi_planning_models.h"

namespace tempi {

struct TempiScheduleCellKey {
    QString agentProfileId;
    int week = 0;
    int weekday = 0;

    bool operator==(const TempiScheduleCellKey&) const = default;
};

size_t qHash(const TempiScheduleCellKey& key, size_t seed = 0);

// What an agent's menu offers.
enum class TempiScheduleAgentAction {
    editAgentHours,
    dayOnly,
    nightOnly,
    fixedWeek,
    mixedWeek,
    allowOvertime,
    disableOvertime,
    viewProfile,
    viewPerformance,
};

struct TempiScheduleMatrixParts {
    std::optional<QList<TempiScheduleAgent>> agents;
    std::optional<QList<TempiScheduleWeekRow>> week1;
    std::optional<QList<TempiScheduleWeekRow>> week2;
};

// The totals are always counted again.
TempiTeamScheduleMatrix tempiCopyScheduleMatrix(TempiTeamScheduleMatrix matrix, TempiScheduleMatrixParts parts = {});

// The cell as a rest, day or night shift with the hours of the matrix's template.
TempiScheduleCell tempiCopyScheduleShift(const TempiTeamScheduleMatrix& matrix, int shiftCode,
                                         const TempiScheduleCell& cell);

TempiTeamScheduleMatrix tempiApplyScheduleCellChange(const TempiTeamScheduleMatrix& matrix,
                                                     const TempiScheduleWeekRow& row, const TempiScheduleCell& cell,
                                                     int shiftCode);

// A key whose agent or weekday the matrix lacks is skipped.
TempiTeamScheduleMatrix tempiApplyScheduleCellSelection(const TempiTeamScheduleMatrix& matrix,
                                                        const QList<TempiScheduleCellKey>& keys, int shiftCode);

const TempiScheduleWeekRow* tempiScheduleRowFor(const QList<TempiScheduleWeekRow>& rows, const QString& agentProfileId);

// An agent whose two weeks are both rest counts as mixed.
TempiScheduleLinkMode tempiScheduleModeForAgent(const TempiTeamScheduleMatrix& matrix, const QString& agentProfileId);
// Never custom: a write that touches the other week takes custom as mixed.
TempiScheduleLinkMode tempiEffectiveScheduleLinkMode(const TempiTeamScheduleMatrix& matrix,
                                                     const QString& agentProfileId,
                                                     std::optional<TempiScheduleLinkMode> chosen = {});

TempiTeamScheduleMatrix tempiPatchWeek2FromWeek1(const TempiTeamScheduleMatrix& matrix, const QString& agentProfileId,
                                                 bool mixed);
// `action` is dayOnly or nightOnly; every day of both weeks becomes a working day.
TempiTeamScheduleMatrix tempiPatchAgentWorkType(const TempiTeamScheduleMatrix& matrix, const TempiScheduleWeekRow& row,
                                                TempiScheduleAgentAction action,
                                                std::optional<TempiScheduleLinkMode> chosen = {});
TempiTeamScheduleMatrix tempiPatchAgentOvertime(const TempiTeamScheduleMatrix& matrix,
                                                const QSet<QString>& agentProfileIds, bool enabled);

// How an operation that went from `base` to `optimistic` is settled: written onto the settled matrix, kept on the
// displayed one unless a later edit changed the same cell, or undone where the displayed one still shows it.
TempiTeamScheduleMatrix tempiCommitOptimisticSchedule(const TempiTeamScheduleMatrix& target,
                                                      const TempiTeamScheduleMatrix& optimistic,
                                                      const TempiTeamScheduleMatrix& base);
TempiTeamScheduleMatrix tempiMergeSuccessfulOptimisticSchedule(const TempiTeamScheduleMatrix& displayed,
                                                               const TempiTeamScheduleMatrix& optimistic,
                                                               const TempiTeamScheduleMatrix& base);
TempiTeamScheduleMatrix tempiRollbackOptimisticSchedule(const TempiTeamScheduleMatrix& displayed,
                                                        const TempiTeamScheduleMatrix& optimistic,
                                                        const TempiTeamScheduleMatrix& base);

} // namespace tempi
