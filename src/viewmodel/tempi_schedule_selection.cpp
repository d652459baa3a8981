/*
 * Turns drags over the planning grid into sets of selected agents and cells. Beginning a drag
 * records its anchor and, unless it fills, a snapshot of the selection; each extension rebuilds
 * the selection from that snapshot, and ending or cancelling forgets the drag. A fill drag uses
 * the same rectangle code, but its cells are only a preview, handed back at the end and then
 * cleared. Calls that extend or end a drag do nothing when none is running.
 */
#include "viewmodel/tempi_schedule_selection.h"

namespace tempi {
namespace {

// Lets a drag run backwards from its anchor: 3 and 1 give the span 1 to 3, and the callers' loops
// include both ends.
std::pair<qsizetype, qsizetype> spanOf(qsizetype first, qsizetype second) {
    return {std::min(first, second), std::max(first, second)};
}

} // namespace

void TempiScheduleSelectionController::toggleEnabled() {
    // Silent, so that listeners are told once, after the mode has changed too.
    if (multiple_) clear(false);
    multiple_ = !multiple_;
    notifyListeners();
}

void TempiScheduleSelectionController::clear(bool notify) {
    agents_.clear();
    cells_.clear();
    // Running drags end here as well; otherwise the next extension would bring back the selection
    // from its snapshot.
    resetCellDrag();
    agentDrag_ = {};
    if (notify) notifyListeners();
}

void TempiScheduleSelectionController::toggleAllAgents(const QList<QString>& agentIds, int week) {
    activeWeek_ = week;
    // The empty check matters because all_of is true for an empty list. As written, an empty list
    // takes the other branch and empties the selection.
    const bool allSelected =
        !agentIds.isEmpty() && std::ranges::all_of(agentIds, [&](const QString& id) { return agents_.contains(id); });
    if (allSelected) {
        // Agents selected outside this list stay selected, whereas the other branch drops them.
        for (const QString& id : agentIds) agents_.remove(id);
    } else {
        agents_.clear();
        for (const QString& id : agentIds) agents_.insert(id);
    }
    notifyListeners();
}

void TempiScheduleSelectionController::beginCellDrag(const TempiScheduleCellKey& key, const QList<QString>& agentOrder,
                                                     std::optional<int> fillShift) {
    activeWeek_ = key.week;
    cellDrag_ = {.anchor = key, .fillShift = fillShift};
    // A plain drag takes its snapshot and direction before the first cell is applied, since that
    // changes the selection. A fill drag keeps an empty base and leaves the cells alone until it
    // is extended, when its rectangle replaces them.
    if (!fillShift) {
        cellDrag_.base = cells_;
        cellDrag_.adds = !cells_.contains(key);
        applyDragRange(key, agentOrder);
    }
    notifyListeners();
}

void TempiScheduleSelectionController::extendCellDrag(const TempiScheduleCellKey& key,
                                                      const QList<QString>& agentOrder) {
    if (!cellDrag_.anchor || key.week != cellDrag_.anchor->week) return;
    // Stays set once the pointer has left the anchor, so a fill that comes back to its first cell
    // still fills that one cell.
    if (key != *cellDrag_.anchor) cellDrag_.moved = true;
    const auto before = cells_;
    applyDragRange(key, agentOrder);
    // A move within the same cell changes nothing that anyone shows.
    if (!(before == cells_)) notifyListeners();
}

// Always starts from the snapshot, so cells that a shrinking rectangle leaves return to their
// state before the drag. From row 1, day 2 to row 0, day 4 it covers rows 0 to 1 and days 2 to 4,
// six cells.
void TempiScheduleSelectionController::applyDragRange(const TempiScheduleCellKey& key,
                                                      const QList<QString>& agentOrder) {
    if (!cellDrag_.anchor) return;
    const TempiScheduleCellKey& anchor = *cellDrag_.anchor;
    // Without an order, only the anchor's own row can be dragged over.
    const QList<QString> order = agentOrder.isEmpty() ? QList<QString>{anchor.agentProfileId} : agentOrder;
    const qsizetype from = order.indexOf(anchor.agentProfileId);
    const qsizetype to = order.indexOf(key.agentProfileId);
    // An agent who is not in the order leaves the selection as it was.
    if (from < 0 || to < 0) return;
    const auto [top, bottom] = spanOf(from, to);
    const auto [first, last] = spanOf(anchor.weekday, key.weekday);
    TempiOrderedSet<TempiScheduleCellKey> next = cellDrag_.base;
    for (qsizetype row = top; row <= bottom; ++row) {
        for (qsizetype day = first; day <= last; ++day) {
            const TempiScheduleCellKey cell{order[row], anchor.week, int(day)};
            if (cellDrag_.adds)
                next.insert(cell);
            else
                next.remove(cell);
        }
    }
    cells_ = std::move(next);
}

void TempiScheduleSelectionController::cancelCellDrag() {
    if (!cellDrag_.anchor) return;
    // Only a fill is undone, back to its empty base; a plain drag keeps the cells it has picked so
    // far.
    if (cellDrag_.fillShift) cells_ = cellDrag_.base;
    resetCellDrag();
    notifyListeners();
}

std::optional<TempiScheduleDragFill> TempiScheduleSelectionController::endCellDrag() {
    if (!cellDrag_.anchor) return std::nullopt;
    std::optional<TempiScheduleDragFill> fill;
    // The cells must be copied out before the preview is cleared below. A click without movement
    // gives no fill.
    if (cellDrag_.fillShift && cellDrag_.moved) fill = TempiScheduleDragFill{cells_.values(), *cellDrag_.fillShift};
    if (cellDrag_.fillShift) cells_.clear();
    resetCellDrag();
    notifyListeners();
    return fill;
}

void TempiScheduleSelectionController::resetCellDrag() {
    cellDrag_ = {};
}

void TempiScheduleSelectionController::beginAgentDrag(const QString& agentId, int week,
                                                      const QList<QString>& agentOrder) {
    activeWeek_ = week;
    // The first agent sets the direction for the whole drag: starting on a selected agent removes,
    // on any other adds.
    agentDrag_ = {.anchor = agentId, .base = agents_, .adds = !agents_.contains(agentId)};
    applyAgentDragRange(agentId, agentOrder);
    notifyListeners();
}

void TempiScheduleSelectionController::extendAgentDrag(const QString& agentId, const QList<QString>& agentOrder) {
    if (!agentDrag_.anchor) return;
    const auto before = agents_;
    applyAgentDragRange(agentId, agentOrder);
    if (!(before == agents_)) notifyListeners();
}

// Needs a running drag, as the anchor is read unchecked; both callers see to that. Unlike the cell
// drag, an empty order changes nothing.
void TempiScheduleSelectionController::applyAgentDragRange(const QString& agentId, const QList<QString>& agentOrder) {
    const qsizetype from = agentOrder.indexOf(*agentDrag_.anchor);
    const qsizetype to = agentOrder.indexOf(agentId);
    if (from < 0 || to < 0) return;
    const auto [top, bottom] = spanOf(from, to);
    TempiOrderedSet<QString> next = agentDrag_.base;
    for (qsizetype index = top; index <= bottom; ++index) {
        if (agentDrag_.adds)
            next.insert(agentOrder[index]);
        else
            next.remove(agentOrder[index]);
    }
    agents_ = std::move(next);
}

void TempiScheduleSelectionController::endAgentDrag() {
    if (!agentDrag_.anchor) return;
    // Only the drag is forgotten; the agents it picked stay selected.
    agentDrag_ = {};
    notifyListeners();
}

void TempiScheduleSelectionController::rememberAgentMode(const QString& agentId, bool mixed) {
    modes_.insert(agentId, mixed ? TempiScheduleLinkMode::mixed : TempiScheduleLinkMode::fixed);
    notifyListeners();
}

void TempiScheduleSelectionController::rememberAgentModes(const QList<QString>& agentIds, bool mixed) {
    for (const QString& id : agentIds)
        modes_.insert(id, mixed ? TempiScheduleLinkMode::mixed : TempiScheduleLinkMode::fixed);
    notifyListeners();
}

void TempiScheduleSelectionController::rememberAction(const QString& agentId, TempiScheduleAgentAction action) {
    if (action == TempiScheduleAgentAction::fixedWeek) rememberAgentMode(agentId, false);
    if (action == TempiScheduleAgentAction::mixedWeek) rememberAgentMode(agentId, true);
}

std::optional<TempiScheduleLinkMode> TempiScheduleSelectionController::modeOverrideFor(const QString& agentId) const {
    const auto found = modes_.constFind(agentId);
    return found == modes_.constEnd() ? std::nullopt : std::optional(*found);
}

// Agents without a remembered mode are absent from the result, so it may be smaller than the list
// or empty.
TempiScheduleLinkModes TempiScheduleSelectionController::modeOverridesFor(const QList<QString>& agentIds) const {
    TempiScheduleLinkModes modes;
    for (const QString& id : agentIds)
        if (const auto mode = modeOverrideFor(id)) modes.insert(id, *mode);
    return modes;
}

TempiScheduleLinkModes TempiScheduleSelectionController::modesFor(const QList<TempiScheduleCellKey>& cellKeys) const {
    QList<QString> agents;
    // An agent with several cells is listed several times, which still gives a single entry in the
    // result.
    for (const TempiScheduleCellKey& key : cellKeys) agents.append(key.agentProfileId);
    return modeOverridesFor(agents);
}

void TempiScheduleSelectionController::clearModeOverrides() {
    modes_.clear();
    notifyListeners();
}

} // namespace tempi
