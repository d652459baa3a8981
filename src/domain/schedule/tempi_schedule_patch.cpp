/*
 * Edits a planning by building changed copies, and settles those edits later by comparing three
 * matrices. The shift edits find an agent's rows, give cells their new shift through
 * tempiCopyScheduleShift and finish in tempiCopyScheduleMatrix, which recounts the totals. Commit,
 * merge and rollback share reconcile and differ in the rule they give it for a touched value.
 * Unchanged lists stay shared between copies, and reconcile uses that to skip what an edit left
 * alone. The base given to a settling function must therefore be the matrix that the optimistic
 * one was made from.
 */
#include "domain/schedule/tempi_schedule_patch.h"

#include <QHash>

namespace tempi {
namespace {

using Rows = QList<TempiScheduleWeekRow>;

// Unlike mirroredShift this never gives rest: 1 becomes 2, and both 2 and 0 become 1. It fills a
// whole week with the other working shift.
int oppositeShift(int code) {
    return code == kTempiDayShift ? kTempiNightShift : kTempiDayShift;
}

/// Rest stays rest; any other code becomes the other working shift.
int mirroredShift(int code) {
    // Since 0 maps to 0, a rest day agrees with both the fixed and the mixed reading of two weeks.
    return code == kTempiRestShift ? kTempiRestShift : code == kTempiDayShift ? kTempiNightShift : kTempiDayShift;
}

// Runs the change over each cell of the agent's rows. The loop over the rows detaches the outer
// list, but only a matching row has its cells detached; the others still point to the same cell
// data, which collectChanges relies on for its quick comparison.
template <class Change>
Rows changedRows(Rows rows, const QString& agentProfileId, Change change) {
    for (TempiScheduleWeekRow& row : rows)
        if (row.agentProfileId == agentProfileId)
            for (TempiScheduleCell& cell : row.cells) cell = change(cell);
    return rows;
}

// Agent "p1", week 2, weekday 3 gives "p1:2:3". The week is the cell's own number, not the list it
// was found in.
QString cellIdentity(const QString& agentProfileId, const TempiScheduleCell& cell) {
    return u"%1:%2:%3"_s.arg(agentProfileId).arg(cell.weekNo).arg(cell.weekday);
}

// If an id occurs twice, the last agent wins.
QHash<QString, TempiScheduleAgent> agentsOf(const TempiTeamScheduleMatrix& matrix) {
    QHash<QString, TempiScheduleAgent> agents;
    for (const TempiScheduleAgent& agent : matrix.agents) agents.insert(agent.agentProfileId, agent);
    return agents;
}

// An id that is not in the hash gives nullopt, which reconciled takes as "not touched".
template <class T>
std::optional<T> held(const QHash<QString, T>& all, const QString& id) {
    const auto found = all.constFind(id);
    return found == all.cend() ? std::nullopt : std::optional(*found);
}

/// What a reconcile rule does with a value that the operation touched: the base's, the optimistic's or the current.
enum class Pick { base, optimistic, current };
using Rule = Pick (*)(bool isBase, bool isOptimistic);

// Settles one value. With base day, optimistic night and current night, a rollback gives day; if a
// later edit has made the current value rest, the rollback keeps rest.
template <class T, class Same>
T reconciled(const T& current, const std::optional<T>& base, const std::optional<T>& optimistic, Rule rule, Same same) {
    // A value that is missing on either side, or that the operation left as it was, is none of its
    // business, so the current one stands whatever the rule says.
    if (!base || !optimistic || same(*base, *optimistic)) return current;
    // Base and optimistic differ at this point, so at most one of the two flags is true. When both
    // are false, something else has changed the value since.
    switch (rule(same(current, *base), same(current, *optimistic))) {
    case Pick::base: return *base;
    case Pick::optimistic: return *optimistic;
    case Pick::current: break;
    }
    return current;
}

/// The cells of the rows that an operation changed, as the base and as the operation left them. The optimistic matrix
/// is made from its base, so its other rows still share their cells with it.
struct ChangedCells {
    QHash<QString, TempiScheduleCell> base;
    QHash<QString, TempiScheduleCell> optimistic;
    // Lets reconcile pass over the rows of other agents without building an identity for each of
    // their cells.
    QSet<QString> agents;
};

void addCells(QHash<QString, TempiScheduleCell>& cells, const TempiScheduleWeekRow& row) {
    for (const TempiScheduleCell& cell : row.cells) cells.insert(cellIdentity(row.agentProfileId, cell), cell);
}

// Adds the changed rows of one week to the record. It is called once per week on the same record,
// which works because the cell identities contain the week number.
void collectChanges(const Rows& base, const Rows& optimistic, ChangedCells& changes) {
    // Aligned means the same agents in the same order, so rows can be compared index by index.
    const bool aligned = base.size() == optimistic.size() &&
                         std::ranges::equal(base, optimistic, {}, &TempiScheduleWeekRow::agentProfileId,
                                            &TempiScheduleWeekRow::agentProfileId);
    // Without alignment the bound is 0 and the loop is skipped.
    for (qsizetype index = 0; index < (aligned ? base.size() : 0); ++index) {
        const TempiScheduleWeekRow& was = base[index];
        const TempiScheduleWeekRow& now = optimistic[index];
        // The same data pointer proves equality without looking at a cell. The comparison by value
        // catches rows that were detached but ended up with equal cells.
        if (was.cells.constData() == now.cells.constData() || was.cells == now.cells) continue;
        addCells(changes.base, was);
        addCells(changes.optimistic, now);
        changes.agents.insert(was.agentProfileId);
    }
    if (aligned) return;
    // Rows that cannot be paired by index are all recorded, and reconciled sorts out the unchanged
    // cells by identity. Taking the agents from the base is enough, because a cell without a base
    // value is left as it is anyway.
    for (const TempiScheduleWeekRow& row : base) {
        addCells(changes.base, row);
        changes.agents.insert(row.agentProfileId);
    }
    for (const TempiScheduleWeekRow& row : optimistic) addCells(changes.optimistic, row);
}

// Starts from the current matrix and changes just the values that differ between base and
// optimistic, each as the rule decides. Everything else, such as the workspace, the dates and the
// label, stays as in the current matrix.
TempiTeamScheduleMatrix reconcile(const TempiTeamScheduleMatrix& current, const TempiTeamScheduleMatrix& optimistic,
                                  const TempiTeamScheduleMatrix& base, Rule rule) {
    ChangedCells changes;
    collectChanges(base.week1, optimistic.week1, changes);
    collectChanges(base.week2, optimistic.week2, changes);
    const auto sameCell = [](const TempiScheduleCell& a, const TempiScheduleCell& b) { return a == b; };
    const auto rows = [&](Rows list) {
        for (qsizetype index = 0; index < list.size(); ++index) {
            // The const access avoids detaching the list; it is copied only once a touched row is
            // found.
            if (!changes.agents.contains(std::as_const(list)[index].agentProfileId)) continue;
            TempiScheduleWeekRow& row = list[index];
            for (TempiScheduleCell& cell : row.cells) {
                const QString id = cellIdentity(row.agentProfileId, cell);
                cell = reconciled(cell, held(changes.base, id), held(changes.optimistic, id), rule, sameCell);
            }
        }
        return list;
    };

    // For agents only the overtime flag matters. It has two values, so the current agent always
    // matches either the base or the optimistic one.
    const auto sameOvertime = [](const TempiScheduleAgent& a, const TempiScheduleAgent& b) {
        return a.overtimeEnabled == b.overtimeEnabled;
    };
    QList<TempiScheduleAgent> agents = current.agents;
    // An edit that leaves the agents alone shares their list with its base, so one pointer
    // comparison saves building both hashes.
    if (base.agents.constData() != optimistic.agents.constData()) {
        const auto baseAgents = agentsOf(base);
        const auto optimisticAgents = agentsOf(optimistic);
        for (TempiScheduleAgent& agent : agents) {
            const QString& id = agent.agentProfileId;
            // The pick replaces the whole agent, not the flag alone.
            agent = reconciled(agent, held(baseAgents, id), held(optimisticAgents, id), rule, sameOvertime);
        }
    }
    return tempiCopyScheduleMatrix(current,
                                   {.agents = agents, .week1 = rows(current.week1), .week2 = rows(current.week2)});
}

} // namespace

// Must use the same fields as the key's equality, or equal keys could land in different buckets.
size_t qHash(const TempiScheduleCellKey& key, size_t seed) {
    return qHashMulti(seed, key.agentProfileId, key.week, key.weekday);
}

// A part that is not set leaves the matrix's own list in place, while a part set to an empty list
// does replace it.
TempiTeamScheduleMatrix tempiCopyScheduleMatrix(TempiTeamScheduleMatrix matrix, TempiScheduleMatrixParts parts) {
    if (parts.agents) matrix.agents = std::move(*parts.agents);
    if (parts.week1) matrix.week1 = std::move(*parts.week1);
    if (parts.week2) matrix.week2 = std::move(*parts.week2);
    // Both weeks are counted, whatever showTwoWeeks says.
    matrix.totals = tempiScheduleTotals(matrix.week1 + matrix.week2);
    return matrix;
}

TempiScheduleCell tempiCopyScheduleShift(const TempiTeamScheduleMatrix& matrix, int shiftCode,
                                         const TempiScheduleCell& cell) {
    // Rest, like any unknown code, has no template, so its times are unset and its pause is 0.
    const auto shift = shiftCode == kTempiDayShift     ? matrix.shiftTemplate(u"day"_s)
                       : shiftCode == kTempiNightShift ? matrix.shiftTemplate(u"night"_s)
                                                       : std::nullopt;
    // The copy keeps the cell's week, weekday, date, active flags and canEdit; only the fields
    // that describe the shift are replaced.
    TempiScheduleCell copy = cell;
    copy.shiftCode = shiftCode;
    copy.shiftLabel = shiftCode == kTempiDayShift ? u"Jour"_s : shiftCode == kTempiNightShift ? u"Nuit"_s : u"Repos"_s;
    copy.iconKey = shiftCode == kTempiDayShift ? u"day"_s : shiftCode == kTempiNightShift ? u"night"_s : u"rest"_s;
    copy.startTime = shift ? OptionalText(shift->startTime) : std::nullopt;
    copy.endTime = shift ? OptionalText(shift->endTime) : std::nullopt;
    copy.pauseMinutes = shift ? shift->pauseMinutes : 0;
    // Rest is always 0 minutes and a template gives its own. A working shift without a template
    // keeps the cell's former value: 420 stays 420, although the pause drops to 0.
    copy.expectedWorkMinutes = shiftCode == kTempiRestShift ? 0
                               : shift                      ? shift->expectedWorkMinutes
                                                            : cell.expectedWorkMinutes;
    return copy;
}

// The row supplies just the agent id. The replacement is built from the cell passed in, not from
// the one the matrix holds, so that cell should be current.
TempiTeamScheduleMatrix tempiApplyScheduleCellChange(const TempiTeamScheduleMatrix& matrix,
                                                     const TempiScheduleWeekRow& row, const TempiScheduleCell& cell,
                                                     int shiftCode) {
    const TempiScheduleCell replacement = tempiCopyScheduleShift(matrix, shiftCode, cell);
    // Both weeks are searched, but the cell's own week number lets the change take effect in one
    // of them.
    const auto change = [&](const TempiScheduleCell& old) {
        return old.weekNo == cell.weekNo && old.weekday == cell.weekday ? replacement : old;
    };
    return tempiCopyScheduleMatrix(matrix, {.week1 = changedRows(matrix.week1, row.agentProfileId, change),
                                            .week2 = changedRows(matrix.week2, row.agentProfileId, change)});
}

// Looks up all the keys first and writes afterwards, so every lookup sees the unedited matrix and
// the totals are counted once.
TempiTeamScheduleMatrix tempiApplyScheduleCellSelection(const TempiTeamScheduleMatrix& matrix,
                                                        const QList<TempiScheduleCellKey>& keys, int shiftCode) {
    // Each day found takes its new shift once, from its value so far, and the rows are copied once for all of them.
    QHash<TempiScheduleCellKey, TempiScheduleCell> replaced;
    for (const TempiScheduleCellKey& key : keys) {
        const TempiScheduleWeekRow* row = tempiScheduleRowFor(matrix.weekRows(key.week), key.agentProfileId);
        if (!row) continue;
        const auto cell = std::ranges::find(row->cells, key.weekday, &TempiScheduleCell::weekday);
        if (cell == row->cells.end()) continue;
        // Uses the cell's week number instead of the key's, because the patch below looks cells up
        // by their own. weekRows takes any week other than 1 as week 2, so a key's number may
        // differ from the cell's.
        const TempiScheduleCellKey at{key.agentProfileId, cell->weekNo, cell->weekday};
        const auto before = replaced.constFind(at);
        replaced.insert(at, tempiCopyScheduleShift(matrix, shiftCode, before == replaced.cend() ? *cell : *before));
    }
    // When no key matched, the matrix goes back untouched, with its totals as they were.
    if (replaced.isEmpty()) return matrix;
    QSet<QString> agents;
    for (auto found = replaced.cbegin(); found != replaced.cend(); ++found) agents.insert(found.key().agentProfileId);
    const auto patch = [&](Rows rows) {
        for (qsizetype index = 0; index < rows.size(); ++index) {
            if (!agents.contains(rows[index].agentProfileId)) continue;
            TempiScheduleWeekRow& row = rows[index];
            for (TempiScheduleCell& cell : row.cells) {
                const auto change = replaced.constFind({row.agentProfileId, cell.weekNo, cell.weekday});
                if (change != replaced.cend()) cell = *change;
            }
        }
        return rows;
    };
    return tempiCopyScheduleMatrix(matrix, {.week1 = patch(matrix.week1), .week2 = patch(matrix.week2)});
}

// The pointer leads into the caller's list, so it is valid only while that list lives and is not
// modified. It is null when the agent has no row.
const TempiScheduleWeekRow* tempiScheduleRowFor(const QList<TempiScheduleWeekRow>& rows,
                                                const QString& agentProfileId) {
    const auto row = std::ranges::find(rows, agentProfileId, &TempiScheduleWeekRow::agentProfileId);
    return row == rows.end() ? nullptr : &*row;
}

// Derives the link between the two weeks from their shifts. Week 1 as 1,1,0 with week 2 as 2,2,0
// is mixed, 1,1,0 twice is fixed, and 1,1,0 with 2,1,0 is custom.
TempiScheduleLinkMode tempiScheduleModeForAgent(const TempiTeamScheduleMatrix& matrix, const QString& agentProfileId) {
    const TempiScheduleWeekRow* first = tempiScheduleRowFor(matrix.week1, agentProfileId);
    const TempiScheduleWeekRow* second = tempiScheduleRowFor(matrix.week2, agentProfileId);
    if (!first || !second) return TempiScheduleLinkMode::custom;
    bool same = true;
    bool mirrored = true;
    for (const TempiScheduleCell& cell : first->cells) {
        const auto other = std::ranges::find(second->cells, cell.weekday, &TempiScheduleCell::weekday);
        // A weekday that week 2 lacks counts for neither reading. If the weeks share no weekday at
        // all, both stay true and the result is mixed.
        if (other == second->cells.end()) continue;
        same = same && other->shiftCode == cell.shiftCode;
        mirrored = mirrored && other->shiftCode == mirroredShift(cell.shiftCode);
    }
    // The order matters: two weeks of rest fit both readings, and testing mirrored first makes
    // them mixed.
    return mirrored ? TempiScheduleLinkMode::mixed
           : same   ? TempiScheduleLinkMode::fixed
                    : TempiScheduleLinkMode::custom;
}

TempiScheduleLinkMode tempiEffectiveScheduleLinkMode(const TempiTeamScheduleMatrix& matrix,
                                                     const QString& agentProfileId,
                                                     std::optional<TempiScheduleLinkMode> chosen) {
    // A chosen mode wins over the one derived from the shifts.
    const TempiScheduleLinkMode mode = chosen.value_or(tempiScheduleModeForAgent(matrix, agentProfileId));
    return mode == TempiScheduleLinkMode::custom ? TempiScheduleLinkMode::mixed : mode;
}

// Rewrites the agent's week 2 after week 1, copied as it is or with day and night swapped. Week 1
// is not changed, and without a week 1 row nothing happens.
TempiTeamScheduleMatrix tempiPatchWeek2FromWeek1(const TempiTeamScheduleMatrix& matrix, const QString& agentProfileId,
                                                 bool mixed) {
    const TempiScheduleWeekRow* first = tempiScheduleRowFor(matrix.week1, agentProfileId);
    if (!first) return matrix;
    QHash<int, int> codes;
    for (const TempiScheduleCell& cell : first->cells) codes.insert(cell.weekday, cell.shiftCode);
    const auto follow = [&](const TempiScheduleCell& cell) {
        // A weekday missing from week 1 starts from the code the cell already has.
        const int code = codes.value(cell.weekday, cell.shiftCode);
        return tempiCopyScheduleShift(matrix, mixed ? mirroredShift(code) : code, cell);
    };
    return tempiCopyScheduleMatrix(matrix, {.week2 = changedRows(matrix.week2, agentProfileId, follow)});
}

TempiTeamScheduleMatrix tempiPatchAgentWorkType(const TempiTeamScheduleMatrix& matrix, const TempiScheduleWeekRow& row,
                                                TempiScheduleAgentAction action,
                                                std::optional<TempiScheduleLinkMode> chosen) {
    // Every action other than nightOnly ends up as day here, so the caller must pass one of the
    // two.
    const int code = action == TempiScheduleAgentAction::nightOnly ? kTempiNightShift : kTempiDayShift;
    // The first cell tells which week the row belongs to; an empty row falls back on the active
    // week.
    const int editedWeek = row.cells.isEmpty() ? matrix.activeWeekNo : row.cells.first().weekNo;
    const bool fixed =
        tempiEffectiveScheduleLinkMode(matrix, row.agentProfileId, chosen) == TempiScheduleLinkMode::fixed;
    const auto week = [&](const Rows& rows, int number) {
        // A fixed agent gets the same shift in both weeks. For a mixed one, nightOnly on a week 2
        // row makes all of week 2 night and all of week 1 day, rest days included.
        const int weekCode = fixed || number == editedWeek ? code : oppositeShift(code);
        return changedRows(rows, row.agentProfileId, [&](const TempiScheduleCell& cell) {
            return tempiCopyScheduleShift(matrix, weekCode, cell);
        });
    };
    return tempiCopyScheduleMatrix(matrix, {.week1 = week(matrix.week1, 1), .week2 = week(matrix.week2, 2)});
}

TempiTeamScheduleMatrix tempiPatchAgentOvertime(const TempiTeamScheduleMatrix& matrix,
                                                const QSet<QString>& agentProfileIds, bool enabled) {
    QList<TempiScheduleAgent> agents = matrix.agents;
    // Writing through this loop gives the copy its own list data, which is how reconcile notices
    // that the agents may have changed.
    for (TempiScheduleAgent& agent : agents)
        if (agentProfileIds.contains(agent.agentProfileId)) agent.overtimeEnabled = enabled;
    return tempiCopyScheduleMatrix(matrix, {.agents = agents});
}

// Writes each touched value whatever the target holds there: base day and optimistic night give
// night even where the target has rest.
TempiTeamScheduleMatrix tempiCommitOptimisticSchedule(const TempiTeamScheduleMatrix& target,
                                                      const TempiTeamScheduleMatrix& optimistic,
                                                      const TempiTeamScheduleMatrix& base) {
    return reconcile(target, optimistic, base, [](bool, bool) { return Pick::optimistic; });
}

TempiTeamScheduleMatrix tempiMergeSuccessfulOptimisticSchedule(const TempiTeamScheduleMatrix& displayed,
                                                               const TempiTeamScheduleMatrix& optimistic,
                                                               const TempiTeamScheduleMatrix& base) {
    return reconcile(displayed, optimistic, base, [](bool isBase, bool isOptimistic) {
        // With base day and optimistic night, a displayed day or night becomes night, while a
        // displayed rest comes from another edit and stays.
        return isBase || isOptimistic ? Pick::optimistic : Pick::current;
    });
}

// Goes back to the base only where the optimistic value still shows: with base 1 and optimistic 2,
// a displayed 2 becomes 1 and a displayed 0 stays 0.
TempiTeamScheduleMatrix tempiRollbackOptimisticSchedule(const TempiTeamScheduleMatrix& displayed,
                                                        const TempiTeamScheduleMatrix& optimistic,
                                                        const TempiTeamScheduleMatrix& base) {
    return reconcile(displayed, optimistic, base,
                     [](bool, bool isOptimistic) { return isOptimistic ? Pick::base : Pick::current; });
}

} // namespace tempi
