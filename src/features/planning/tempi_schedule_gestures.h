// What the mouse does on a week's table: a click changes a day, a double click rests it, a right click opens its
// menu, and a drag fills a rectangle of days with the pressed one's shift. With multiple selection on, presses and
// drags over days and over agents' names pick them instead.
#pragma once

#include "features/planning/tempi_schedule_grid.h"

namespace tempi {

// One row of a week's table, as its gestures see it.
struct TempiScheduleRowTarget {
    TempiScheduleWeekLook look;
    // The agents of the card's rows, top to bottom.
    std::shared_ptr<const QList<QString>> order;
    int rowIndex = 0;
    // Where the menus open from.
    Context context;
    bool overtime = false;
};

// None on a planning that cannot be edited, or on a day the backend keeps as it is.
Gestures tempiScheduleCellGestures(const TempiScheduleRowTarget& target, const TempiScheduleCell& cell, int dayIndex);

Gestures tempiScheduleAgentGestures(const TempiScheduleRowTarget& target);

// The day under a point of the pressed row, in the row's own week; none past the table's last day.
std::optional<TempiScheduleCellKey> tempiScheduleCellAt(const TempiScheduleWeekLook& look, const QList<QString>& order,
                                                        int rowIndex, QPointF local);

} // namespace tempi
