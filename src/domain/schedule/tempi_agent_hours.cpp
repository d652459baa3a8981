/*
 * Prepares one agent's day and night hours for editing and turns the edited result into cell
 * writes. Starting values come from the first usable source among stored cells, template and fixed
 * default; the writes then cover both weeks. Pauses are held in minutes and typed in hours, and
 * the two conversions are matched so that a shown value reads back to the same minute.
 */
#include "domain/schedule/tempi_agent_hours.h"

#include <cmath>

namespace tempi {

std::optional<int> tempiParsePauseHoursToMinutes(const QString& text) {
    const QString cleanedText = text.trimmed().replace(u',', u'.');
    if (cleanedText.isEmpty()) return std::nullopt;
    bool ok = false;
    const double hours = cleanedText.toDouble(&ok);
    if (!ok || !std::isfinite(hours) || hours < 0) return std::nullopt;
    // Rounds because two decimals cannot hold each minute exactly: 20 minutes show as "0,33",
    // which is 19.8 and must come back as 20.
    return int(std::lround(hours * 60));
}

QString tempiFormatPauseHours(int minutes) {
    if (minutes < 1) return u"0"_s;
    // Whole hours get no decimals, so 600 is "10" without a point and the trimming below cannot
    // eat its zero.
    QString text = QString::number(minutes / 60.0, 'f', minutes % 60 ? 2 : 0);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    return text.replace(u'.', u',');
}

TempiAgentShiftHours tempiInitialAgentHours(const TempiTeamScheduleMatrix& matrix, const TempiScheduleWeekRow& row,
                                            int shiftCode) {
    // Order is priority: the given row first, then the agent's rows of week 1 and week 2. The
    // pointers lead into `row` and `matrix`; seeing the same cell twice does no harm, as the first
    // match returns.
    QList<const TempiScheduleCell*> candidates;
    for (const TempiScheduleCell& cell : row.cells) candidates.append(&cell);
    for (const QList<TempiScheduleWeekRow>* week : {&matrix.week1, &matrix.week2})
        for (const TempiScheduleWeekRow& other : *week)
            if (other.agentProfileId == row.agentProfileId)
                for (const TempiScheduleCell& cell : other.cells) candidates.append(&cell);
    for (const TempiScheduleCell* cell : candidates)
        if (cell->shiftCode == shiftCode && cell->startTime && cell->endTime)
            return {*cell->startTime, *cell->endTime, cell->pauseMinutes};
    if (const auto shift = matrix.shiftTemplate(shiftCode == kTempiDayShift ? u"day"_s : u"night"_s))
        return {shift->startTime, shift->endTime, shift->pauseMinutes};
    // Any code other than the day shift is treated as night, here and in the template lookup.
    return shiftCode == kTempiDayShift ? TempiAgentShiftHours{u"08:00"_s, u"18:00"_s, 60}
                                       : TempiAgentShiftHours{u"20:00"_s, u"06:00"_s, 0};
}

QList<TempiScheduleCellWrite> tempiAgentHoursWrites(const TempiTeamScheduleMatrix& matrix,
                                                    const QString& agentProfileId, const TempiAgentHoursResult& hours) {
    QList<TempiScheduleCellWrite> writes;
    for (const QList<TempiScheduleWeekRow>* week : {&matrix.week1, &matrix.week2})
        for (const TempiScheduleWeekRow& row : *week) {
            if (row.agentProfileId != agentProfileId) continue;
            for (const TempiScheduleCell& cell : row.cells) {
                // Rest cells must be skipped, or they would receive the night hours on the next
                // line.
                if (cell.shiftCode != kTempiDayShift && cell.shiftCode != kTempiNightShift) continue;
                const TempiAgentShiftHours& own = cell.shiftCode == kTempiDayShift ? hours.day : hours.night;
                writes.append({.agentProfileId = agentProfileId,
                               .weekNo = cell.weekNo,
                               .weekday = cell.weekday,
                               .shiftCode = cell.shiftCode,
                               .customStartTime = own.start,
                               .customEndTime = own.end,
                               .customPauseMinutes = own.pauseMinutes});
            }
        }
    // Empty when the agent has no day or night cell in either week.
    return writes;
}

} // namespace tempi
