// The small words and rules that the planning screens share.
#pragma once

#include "domain/schedule/tempi_schedule_matrix.h"

namespace tempi {

// The totals rows of a week, in the order shown.
enum class TempiScheduleTotalKind { day, night, total, rest };

// How an agent's second week follows the first.
enum class TempiScheduleLinkMode { fixed, mixed, custom };

// Checks the form "HH:MM" only: "25:99" passes.
bool tempiIsValidTime(const QString& text);
// "07/03"; empty for no date.
QString tempiShortDate(std::optional<QDate> date);
// 1 is Monday; empty outside 1 to 7.
QString tempiWeekdayLabel(int weekday);

// The total counts worked days only.
TempiScheduleTotals tempiScheduleTotals(const QList<TempiScheduleWeekRow>& rows);

// The matrix of these agents alone, with its totals counted again over both weeks.
TempiTeamScheduleMatrix tempiMatrixForAgents(TempiTeamScheduleMatrix matrix, const QList<TempiScheduleAgent>& agents);

} // namespace tempi
