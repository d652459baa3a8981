// One agent's own hours for day and for night shifts, written onto every day and night of both weeks.
#pragma once

#include "domain/schedule/tempi_schedule_matrix.h"
#include "domain/schedule/tempi_schedule_writes.h"

namespace tempi {

struct TempiAgentShiftHours {
    QString start;
    QString end;
    int pauseMinutes = 0;

    bool operator==(const TempiAgentShiftHours&) const = default;
};

struct TempiAgentHoursResult {
    TempiAgentShiftHours day;
    TempiAgentShiftHours night;

    bool operator==(const TempiAgentHoursResult&) const = default;
};

// Hours as typed, "1,5" or "0.25"; none when empty, not a number or negative.
std::optional<int> tempiParsePauseHoursToMinutes(const QString& text);
// 90 minutes read "1,5", 600 read "10".
QString tempiFormatPauseHours(int minutes);

// From the agent's own stored cells of that shift with both times, else the schedule's template, else a default.
TempiAgentShiftHours tempiInitialAgentHours(const TempiTeamScheduleMatrix& matrix, const TempiScheduleWeekRow& row,
                                            int shiftCode);

// Every day and night cell of the agent in both weeks, with the hours of its kind; rest days are left alone.
QList<TempiScheduleCellWrite> tempiAgentHoursWrites(const TempiTeamScheduleMatrix& matrix,
                                                    const QString& agentProfileId, const TempiAgentHoursResult& hours);

} // namespace tempi
