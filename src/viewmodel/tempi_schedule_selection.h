// What the planning page has picked to change together: agents and days, the drag that is building that pick or
// filling days with one shift, and the week mode each agent was given since the page opened. Cells and agent labels
// listen to it on their own, so a change of the pick repaints only them.
#pragma once

#include <QHash>
#include <QSet>

#include "core/notifier.h"
#include "domain/schedule/tempi_schedule_edits.h"

namespace tempi {

// The days a fill drag covered, and the shift they take.
struct TempiScheduleDragFill {
    QList<TempiScheduleCellKey> cells;
    int shiftCode = 0;

    bool operator==(const TempiScheduleDragFill&) const = default;
};

// A set that keeps the order in which its members came.
template <class T>
class TempiOrderedSet {
public:
    bool contains(const T& value) const { return index_.contains(value); }
    bool isEmpty() const { return order_.isEmpty(); }
    qsizetype size() const { return order_.size(); }
    const QList<T>& values() const { return order_; }

    void insert(const T& value) {
        if (index_.contains(value)) return;
        index_.insert(value);
        order_.append(value);
    }
    void remove(const T& value) {
        if (index_.remove(value)) order_.removeOne(value);
    }
    void clear() {
        index_.clear();
        order_.clear();
    }

    bool operator==(const TempiOrderedSet& other) const { return order_ == other.order_; }

private:
    QSet<T> index_;
    QList<T> order_;
};

class TempiScheduleSelectionController : public Notifier {
public:
    bool multipleSelection() const { return multiple_; }
    // The week the grouped actions act on: that of the last drag, or the one the all-agents button passed.
    int activeWeek() const { return activeWeek_; }
    const TempiOrderedSet<QString>& selectedAgents() const { return agents_; }
    const TempiOrderedSet<TempiScheduleCellKey>& selectedCells() const { return cells_; }
    bool cellDragRunning() const { return bool(cellDrag_.anchor); }
    bool agentDragRunning() const { return bool(agentDrag_.anchor); }

    // Off empties the selection first.
    void toggleEnabled();
    // The mode, the active week and the remembered week modes stay.
    void clear(bool notify = true);
    // Deselects these agents when all of them are selected, else selects exactly them.
    void toggleAllAgents(const QList<QString>& agentIds, int week);

    // With a fill shift (multiple selection off) the drag previews the rectangle it will fill; without one it adds
    // its rectangle to the selection, or removes it when it began on a selected cell.
    void beginCellDrag(const TempiScheduleCellKey& key, const QList<QString>& agentOrder, std::optional<int> fillShift);
    void extendCellDrag(const TempiScheduleCellKey& key, const QList<QString>& agentOrder);
    void cancelCellDrag();
    // A fill only when the drag filled and moved.
    std::optional<TempiScheduleDragFill> endCellDrag();

    void beginAgentDrag(const QString& agentId, int week, const QList<QString>& agentOrder);
    void extendAgentDrag(const QString& agentId, const QList<QString>& agentOrder);
    void endAgentDrag();

    void rememberAgentMode(const QString& agentId, bool mixed);
    void rememberAgentModes(const QList<QString>& agentIds, bool mixed);
    // Only the two week modes are remembered.
    void rememberAction(const QString& agentId, TempiScheduleAgentAction action);
    std::optional<TempiScheduleLinkMode> modeOverrideFor(const QString& agentId) const;
    TempiScheduleLinkModes modeOverridesFor(const QList<QString>& agentIds) const;
    TempiScheduleLinkModes modesFor(const QList<TempiScheduleCellKey>& cellKeys) const;
    void clearModeOverrides();

private:
    void applyDragRange(const TempiScheduleCellKey& key, const QList<QString>& agentOrder);
    void applyAgentDragRange(const QString& agentId, const QList<QString>& agentOrder);
    void resetCellDrag();

    struct CellDrag {
        std::optional<TempiScheduleCellKey> anchor;
        TempiOrderedSet<TempiScheduleCellKey> base;
        bool adds = true;
        std::optional<int> fillShift;
        bool moved = false;
    };
    struct AgentDrag {
        std::optional<QString> anchor;
        TempiOrderedSet<QString> base;
        bool adds = true;
    };

    bool multiple_ = false;
    int activeWeek_ = 1;
    TempiOrderedSet<QString> agents_;
    TempiOrderedSet<TempiScheduleCellKey> cells_;
    TempiScheduleLinkModes modes_;
    CellDrag cellDrag_;
    AgentDrag agentDrag_;
};

} // namespace tempi
