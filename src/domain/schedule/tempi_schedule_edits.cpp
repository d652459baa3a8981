/*
 * Plans edits without sending anything: each yields the cell writes for the backend and an
 * optimistic matrix to show meanwhile. For single cells and bulk selections both come from one
 * call and the same shift codes. Actions on a whole agent get them from two functions,
 * tempiAgentScheduleActionWrites and tempiOptimisticAgentAction, which must receive the same
 * matrix, row, action and mode to describe the same edit. The agent's link mode, or an override of
 * it, decides what the other week receives. Mutation keys are built from the content of the edit,
 * and the bulk ones are sorted so that selection order does not matter.
 */
#include "domain/schedule/tempi_schedule_edits.h"

#include <algorithm>

#include "core/enum_text.h"

namespace tempi {
namespace {

// Weeks are numbered 1 and 2; a number other than 1 is answered with 1.
int partnerWeek(int week) {
    return week == 1 ? 2 : 1;
}

// Only the mixed mode swaps day and night, so a day in one week gives a night in the other. Fixed
// copies the code, and so would custom if it were passed in. A rest is a rest in both weeks.
int partnerCode(TempiScheduleLinkMode mode, int code) {
    return mode == TempiScheduleLinkMode::mixed && code != kTempiRestShift ? tempiMirrorShiftCode(code) : code;
}

TempiScheduleCellWrite cellWrite(const QString& agent, int week, int weekday, int code) {
    return {.agentProfileId = agent, .weekNo = week, .weekday = weekday, .shiftCode = code};
}

// Sorts its own copy, so the caller's list keeps its order and equal sets of entries give equal
// text.
QString joinedSorted(QStringList entries) {
    std::ranges::sort(entries);
    return entries.join(u'|');
}

} // namespace

int tempiMirrorShiftCode(int shiftCode) {
    if (shiftCode == kTempiRestShift) return kTempiRestShift;
    return shiftCode == kTempiDayShift ? kTempiNightShift : kTempiDayShift;
}

QString tempiScheduleAgentActionName(TempiScheduleAgentAction action) {
    // These texts become part of the mutation keys, so changing one changes the keys of its
    // action.
    static constexpr const char16_t* kNames[] = {u"editAgentHours",  u"dayOnly",     u"nightOnly",
                                                 u"fixedWeek",       u"mixedWeek",   u"allowOvertime",
                                                 u"disableOvertime", u"viewProfile", u"viewPerformance"};
    return enumText(action, kNames);
}

QString tempiScheduleLinkModeName(std::optional<TempiScheduleLinkMode> mode) {
    static constexpr const char16_t* kNames[] = {u"fixed", u"mixed", u"custom"};
    // "default" keeps an edit without an override apart from one that names a mode, even if both
    // lead to the same codes.
    return mode ? enumText(*mode, kNames) : u"default"_s;
}

TempiScheduleEdit tempiPlanScheduleCell(const TempiScheduleCell& cell, const TempiTeamScheduleMatrix& matrix,
                                        std::optional<TempiScheduleLinkMode> modeOverride,
                                        const TempiScheduleWeekRow& row, std::optional<int> shiftCode) {
    const int code = shiftCode.value_or(cell.shiftCode == kTempiDayShift ? kTempiNightShift : kTempiDayShift);
    const int otherWeek = partnerWeek(cell.weekNo);
    // The partner's code follows from the new code, not from what the other week holds now. In
    // mixed mode a rest toggled without a code becomes a day here and a night in the other week.
    const int otherCode = partnerCode(tempiEffectiveScheduleLinkMode(matrix, row.agentProfileId, modeOverride), code);

    TempiTeamScheduleMatrix optimistic = tempiApplyScheduleCellChange(matrix, row, cell, code);
    // The second change builds on the first, so the optimistic matrix shows both weeks. If the
    // matrix has no row or cell for the other week, only this patch is left out; the write for
    // that week is still planned below.
    if (const TempiScheduleWeekRow* partner = tempiScheduleRowFor(optimistic.weekRows(otherWeek), row.agentProfileId)) {
        const auto partnerCell = std::ranges::find(partner->cells, cell.weekday, &TempiScheduleCell::weekday);
        if (partnerCell != partner->cells.end())
            optimistic = tempiApplyScheduleCellChange(optimistic, TempiScheduleWeekRow(*partner),
                                                      TempiScheduleCell(*partnerCell), otherCode);
    }
    const QList<TempiScheduleCellWrite> writes{cellWrite(row.agentProfileId, cell.weekNo, cell.weekday, code),
                                               cellWrite(row.agentProfileId, otherWeek, cell.weekday, otherCode)};
    return {.base = matrix,
            .optimistic = std::move(optimistic),
            .writes = writes,
            .mutationKey = tempiScheduleWritesMutationKey(matrix.workspace.id, writes)};
}

QList<TempiScheduleCellWrite> tempiLinkedScheduleCellWrites(const QList<TempiScheduleCellKey>& keys,
                                                            const TempiTeamScheduleMatrix& matrix,
                                                            const TempiScheduleLinkModes& overrides, int shiftCode,
                                                            int preferredWeek) {
    // Grouped by agent and weekday, in the order each group first appears.
    QList<QList<TempiScheduleCellKey>> groups;
    // Holds positions in groups rather than pointers, which would dangle when the list grows. The
    // list keeps the order of first appearance, which a hash alone would lose.
    QHash<std::pair<QString, int>, qsizetype> groupOf;
    for (const TempiScheduleCellKey& key : keys) {
        const auto id = std::pair(key.agentProfileId, key.weekday);
        const auto found = groupOf.constFind(id);
        if (found == groupOf.constEnd()) {
            groupOf.insert(id, groups.size());
            groups.append({key});
        } else {
            groups[*found].append(key);
        }
    }

    QList<TempiScheduleCellWrite> writes;
    QHash<QString, qsizetype> writeOf;
    // Keeps one write per cell: a later write for the same cell replaces the earlier one at its
    // place in the list.
    const auto collect = [&](const TempiScheduleCellWrite& write) {
        const QString cell = write.cellKey();
        const auto found = writeOf.constFind(cell);
        if (found == writeOf.constEnd()) {
            writeOf.insert(cell, writes.size());
            writes.append(write);
        } else {
            writes[*found] = write;
        }
    };
    QHash<QString, TempiScheduleLinkMode> modes;
    for (QList<TempiScheduleCellKey>& group : groups) {
        // Sorting by week makes group.first() the earliest selected week, used when the preferred
        // week is not among the keys.
        std::ranges::sort(group, {}, &TempiScheduleCellKey::week);
        const auto preferred = std::ranges::find(group, preferredWeek, &TempiScheduleCellKey::week);
        // With weeks 1 and 2 of a Monday selected, week 2 preferred, a day code and mixed mode,
        // week 2 gets the day and week 1 the night. With only week 1 selected, week 1 gets the day
        // and week 2 the night.
        const TempiScheduleCellKey& chosen = preferred == group.end() ? group.first() : *preferred;
        const QString& agent = chosen.agentProfileId;
        // The mode is worked out once per agent, however many weekdays are selected. An override
        // wins over the mode read from the matrix. Custom is turned into mixed, because
        // partnerCode would otherwise copy the code as it does for fixed.
        if (!modes.contains(agent)) {
            const TempiScheduleLinkMode mode = overrides.value(agent, tempiScheduleModeForAgent(matrix, agent));
            modes.insert(agent, mode == TempiScheduleLinkMode::custom ? TempiScheduleLinkMode::mixed : mode);
        }
        collect(cellWrite(agent, chosen.week, chosen.weekday, shiftCode));
        collect(cellWrite(agent, partnerWeek(chosen.week), chosen.weekday, partnerCode(modes[agent], shiftCode)));
    }
    return writes;
}

TempiScheduleEdit tempiBulkCellEdit(const QList<TempiScheduleCellKey>& keys, const TempiTeamScheduleMatrix& matrix,
                                    const TempiScheduleLinkModes& overrides, int shiftCode, int preferredWeek) {
    const QList<TempiScheduleCellWrite> writes =
        tempiLinkedScheduleCellWrites(keys, matrix, overrides, shiftCode, preferredWeek);
    // Grouped by code so that the matrix is copied once per shift rather than once per cell.
    QHash<int, QList<TempiScheduleCellKey>> byCode;
    // Remembers the order in which codes first appear, since a QHash has no dependable order.
    // There are at most two: the requested code and its mirror.
    QList<int> codes;
    for (const TempiScheduleCellWrite& write : writes) {
        if (!byCode.contains(write.shiftCode)) codes.append(write.shiftCode);
        byCode[write.shiftCode].append({write.agentProfileId, write.weekNo, write.weekday});
    }
    TempiTeamScheduleMatrix optimistic = matrix;
    for (const int code : codes) optimistic = tempiApplyScheduleCellSelection(optimistic, byCode[code], code);
    // Each entry is agent, week, weekday and code. Code c for agent a on weekday 3 of both weeks
    // in workspace w gives "w|cells|a:1:3:c|a:2:3:c", whichever cell was picked first.
    QStringList entries;
    for (const TempiScheduleCellWrite& write : writes)
        entries.append(QStringList{write.agentProfileId, QString::number(write.weekNo), QString::number(write.weekday),
                                   QString::number(write.shiftCode)}
                           .join(u':'));
    return {.base = matrix,
            .optimistic = std::move(optimistic),
            .writes = writes,
            .mutationKey = matrix.workspace.id + u"|cells|"_s + joinedSorted(entries)};
}

QList<TempiScheduleCellWrite> tempiAgentScheduleActionWrites(TempiScheduleAgentAction action,
                                                             const TempiTeamScheduleMatrix& matrix,
                                                             const TempiScheduleWeekRow& row,
                                                             std::optional<TempiScheduleLinkMode> modeOverride) {
    const QString& agent = row.agentProfileId;
    QList<TempiScheduleCellWrite> writes;
    switch (action) {
    case TempiScheduleAgentAction::fixedWeek:
    case TempiScheduleAgentAction::mixedWeek: {
        // Week 1 is the model and is not written. Week 2 gets its codes, mirrored for the mixed
        // week, and without a week 1 row there is nothing to derive.
        const TempiScheduleWeekRow* first = tempiScheduleRowFor(matrix.week1, agent);
        if (!first) return {};
        const bool mixed = action == TempiScheduleAgentAction::mixedWeek;
        for (const TempiScheduleCell& cell : first->cells)
            writes.append(
                cellWrite(agent, 2, cell.weekday, mixed ? tempiMirrorShiftCode(cell.shiftCode) : cell.shiftCode));
        return writes;
    }
    case TempiScheduleAgentAction::dayOnly:
    case TempiScheduleAgentAction::nightOnly: {
        const int code = action == TempiScheduleAgentAction::nightOnly ? kTempiNightShift : kTempiDayShift;
        const bool fixed = tempiEffectiveScheduleLinkMode(matrix, agent, modeOverride) == TempiScheduleLinkMode::fixed;
        // The week the user acted on is read from the row itself, with the matrix's active week
        // standing in when the row has no cells.
        const int editedWeek = row.cells.isEmpty() ? matrix.activeWeekNo : row.cells.first().weekNo;
        for (const QList<TempiScheduleWeekRow>* rows : {&matrix.week1, &matrix.week2})
            for (const TempiScheduleWeekRow& weekRow : *rows) {
                if (weekRow.agentProfileId != agent) continue;
                // The present code of a cell is not looked at, so a rest is overwritten too.
                // Outside the fixed mode the other week gets the mirror: nightOnly on a week 1 row
                // writes nights in week 1 and days in week 2.
                for (const TempiScheduleCell& cell : weekRow.cells)
                    writes.append(cellWrite(agent, cell.weekNo, cell.weekday,
                                            fixed || cell.weekNo == editedWeek ? code : tempiMirrorShiftCode(code)));
            }
        return writes;
    }
    // Overtime and the view actions change no cells, so they have no cell writes.
    default: return {};
    }
}

// Shows the result of an action at once. Overtime changes the matrix here although it has no cell
// writes, so an empty write list does not mean that nothing changed. Actions that only open
// something return the matrix as it is.
TempiTeamScheduleMatrix tempiOptimisticAgentAction(const TempiTeamScheduleMatrix& matrix,
                                                   const TempiScheduleWeekRow& row, TempiScheduleAgentAction action,
                                                   std::optional<TempiScheduleLinkMode> modeOverride) {
    switch (action) {
    case TempiScheduleAgentAction::fixedWeek: return tempiPatchWeek2FromWeek1(matrix, row.agentProfileId, false);
    case TempiScheduleAgentAction::mixedWeek: return tempiPatchWeek2FromWeek1(matrix, row.agentProfileId, true);
    case TempiScheduleAgentAction::dayOnly:
    case TempiScheduleAgentAction::nightOnly: return tempiPatchAgentWorkType(matrix, row, action, modeOverride);
    case TempiScheduleAgentAction::allowOvertime: return tempiPatchAgentOvertime(matrix, {row.agentProfileId}, true);
    case TempiScheduleAgentAction::disableOvertime: return tempiPatchAgentOvertime(matrix, {row.agentProfileId}, false);
    default: return matrix;
    }
}

QString tempiAgentActionMutationKey(const QString& workspaceId, const QString& agentProfileId,
                                    TempiScheduleAgentAction action,
                                    std::optional<TempiScheduleLinkMode> modeOverride) {
    return QStringList{workspaceId, agentProfileId, tempiScheduleAgentActionName(action),
                       tempiScheduleLinkModeName(modeOverride)}
        .join(u'|');
}

QString tempiBulkAgentActionMutationKey(const QString& workspaceId, TempiScheduleAgentAction action,
                                        const QList<TempiScheduleWeekRow>& rows,
                                        const TempiScheduleLinkModes& overrides) {
    QStringList entries;
    for (const TempiScheduleWeekRow& row : rows) {
        // constFind tells an agent without an override from one with a mode; value() would return
        // a default mode for both. Agent a without an override and agent b set to fixed end the
        // key with "a:default|b:fixed".
        const auto mode = overrides.constFind(row.agentProfileId);
        entries.append(row.agentProfileId + u':' +
                       tempiScheduleLinkModeName(
                           mode == overrides.constEnd() ? std::nullopt : std::optional<TempiScheduleLinkMode>(*mode)));
    }
    return workspaceId + u"|agents|"_s + tempiScheduleAgentActionName(action) + u'|' + joinedSorted(entries);
}

bool tempiScheduleCellEditable(const TempiTeamScheduleMatrix& matrix, const TempiScheduleCell& cell) {
    // Both flags must allow the change. The functions above that plan edits do not call this
    // check, so a caller has to make it before planning.
    return matrix.canEdit && cell.canEdit;
}

} // namespace tempi
