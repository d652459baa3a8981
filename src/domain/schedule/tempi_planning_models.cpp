/*
 * Small helpers for planning: checking and writing times, dates and weekdays, counting shifts, and
 * narrowing a matrix to some agents. The narrowing uses the same count as any other caller, so its
 * totals follow the rows that remain.
 */
#include "domain/schedule/tempi_planning_models.h"

#include "core/date_time.h"

namespace tempi {

bool tempiIsValidTime(const QString& text) {
    static const QRegularExpression kTime = anchoredPattern(u"[0-9]{2}:[0-9]{2}"_s);
    // Outer blanks are ignored for the check only; the caller's text keeps them.
    return matches(kTime, text.trimmed());
}

QString tempiShortDate(std::optional<QDate> date) {
    return date ? formatDate(*date, u"dd/MM") : QString();
}

QString tempiWeekdayLabel(int weekday) {
    static const QStringList kLabels{u"Lundi"_s,    u"Mardi"_s,  u"Mercredi"_s, u"Jeudi"_s,
                                     u"Vendredi"_s, u"Samedi"_s, u"Dimanche"_s};
    // value() gives an empty string for an index outside the list, so 0 and 8 need no check.
    return kLabels.value(qsizetype(weekday) - 1);
}

TempiScheduleTotals tempiScheduleTotals(const QList<TempiScheduleWeekRow>& rows) {
    TempiScheduleTotals totals;
    for (const TempiScheduleWeekRow& row : rows) {
        for (const TempiScheduleCell& cell : row.cells) {
            // Each comparison adds 0 or 1; a cell with another code counts nowhere.
            totals.dayCount += cell.shiftCode == kTempiDayShift;
            totals.nightCount += cell.shiftCode == kTempiNightShift;
            totals.restCount += cell.shiftCode == kTempiRestShift;
        }
    }
    totals.totalCount = totals.dayCount + totals.nightCount;
    return totals;
}

// Works on its own copy of the matrix. With no agents, both weeks end up empty and the totals are
// 0.
TempiTeamScheduleMatrix tempiMatrixForAgents(TempiTeamScheduleMatrix matrix, const QList<TempiScheduleAgent>& agents) {
    QSet<QString> profileIds;
    for (const TempiScheduleAgent& agent : agents) profileIds.insert(agent.agentProfileId);
    const auto isOfAnother = [&](const TempiScheduleWeekRow& row) { return !profileIds.contains(row.agentProfileId); };
    matrix.agents = agents;
    matrix.week1.removeIf(isOfAnother);
    matrix.week2.removeIf(isOfAnother);
    // Must follow both removals, or the dropped rows would still be counted.
    matrix.totals = tempiScheduleTotals(matrix.week1 + matrix.week2);
    return matrix;
}

} // namespace tempi
