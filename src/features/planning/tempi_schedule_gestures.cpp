/*
 * Builds the pointer handlers for the days and the agents of a week table, and the context menus
 * they open. A press is turned into a cell key or an agent, which goes either to the selection
 * controller, which follows drags and multiple selection, or to the actions, which carry out the
 * edit. Each drag runs as begin, extend and end on the controller; ending a cell drag may hand
 * back a fill, which is then passed to the actions. The handlers hold copies of what they need and
 * share the row order, since they run long after the row was built.
 */
#include "features/planning/tempi_schedule_gestures.h"

#include "domain/schedule/tempi_planning_models.h"
#include "domain/schedule/tempi_schedule_edits.h"
#include "ui/kit/menu.h"
#include "viewmodel/tempi_schedule_selection.h"

namespace tempi {
namespace {

/// What the cell menu may answer: an agent action, or the shift the day takes.
using CellChoice = std::variant<TempiScheduleAgentAction, int>;

// The answer comes after this function has returned, so the continuation keeps its own copies of
// the actions and the key.
void showTempiScheduleCellContextMenu(Context opener, QPoint position, TempiScheduleCellActions actions,
                                      TempiScheduleCellKey key, bool overtime) {
    const auto item = [](const QString& name, const QString& label, Icons icon, bool divider = false) {
        return MenuItem{.name = name, .label = label, .icon = icon, .dividerAbove = divider};
    };
    using Action = TempiScheduleAgentAction;
    // The type of each entry's value decides its route: a shift code sets the day, an agent action
    // goes to the agent. The overtime entry offers the opposite of the present state.
    QList<MenuEntry<CellChoice>> entries{
        {Action::editAgentHours, item(u"tempi-planning-cell-hours"_s, u"Horaires et pause agent"_s, Icons::schedule)},
        {kTempiDayShift, item(u"tempi-planning-cell-day"_s, u"Horaires de jour"_s, Icons::wb_sunny, true)},
        {kTempiNightShift, item(u"tempi-planning-cell-night"_s, u"Horaires de nuit"_s, Icons::nightlight_round)},
        {kTempiRestShift, item(u"tempi-planning-cell-rest"_s, u"Effacer (repos par défaut)"_s, Icons::backspace)},
        {overtime ? Action::disableOvertime : Action::allowOvertime,
         item(u"tempi-planning-cell-overtime"_s, overtime ? u"Désactiver heures sup."_s : u"Autoriser heures sup."_s,
              overtime ? Icons::timer_off : Icons::more_time, true)},
        {Action::viewProfile, item(u"tempi-planning-cell-profile"_s, u"Voir le profil"_s, Icons::person_search, true)},
        {Action::viewPerformance,
         item(u"tempi-planning-cell-performance"_s, u"Voir la performance"_s, Icons::insights)},
    };
    tempiShowContextMenu(opener, entries, position).then([actions, key](const Future<std::optional<CellChoice>>& done) {
        // A menu that failed or gave no choice changes nothing.
        if (done.failure() || !done.result()) return;
        const CellChoice choice = *done.result();
        if (const int* code = std::get_if<int>(&choice))
            actions.cycle(key, *code);
        else
            actions.agentAction(key, std::get<TempiScheduleAgentAction>(choice));
    });
}

// Works like the cell menu, except that its answers are all agent actions and two of them set the
// week's mode.
void openAgentMenu(Context opener, QPoint position, TempiScheduleCellActions actions, TempiScheduleCellKey key,
                   bool overtime) {
    using Action = TempiScheduleAgentAction;
    const auto item = [](const QString& label, Icons icon, bool divider = false) {
        return MenuItem{
            .name = u"tempi-planning-agent-action"_s, .label = label, .icon = icon, .dividerAbove = divider};
    };
    const QList<MenuEntry<Action>> entries{
        {Action::editAgentHours, item(u"Modifier horaires et pause"_s, Icons::schedule)},
        {Action::fixedWeek, item(u"Semaine fixe"_s, Icons::arrow_forward, true)},
        {Action::mixedWeek, item(u"Semaine mixte"_s, Icons::route)},
        {Action::dayOnly, item(u"Travail de jour"_s, Icons::wb_sunny, true)},
        {Action::nightOnly, item(u"Travail de nuit"_s, Icons::nightlight_round)},
        {overtime ? Action::disableOvertime : Action::allowOvertime,
         item(overtime ? u"Désactiver les heures supplémentaires"_s : u"Autoriser les heures supplémentaires"_s,
              overtime ? Icons::timer_off : Icons::more_time, true)},
        {Action::viewProfile, item(u"Voir le profil"_s, Icons::person_search, true)},
        {Action::viewPerformance, item(u"Voir la performance"_s, Icons::insights)},
    };
    tempiShowContextMenu(opener, entries, position).then([actions, key](const Future<std::optional<Action>>& done) {
        if (done.failure() || !done.result()) return;
        const Action action = *done.result();
        // The two modes share one call, which takes the agent alone and a flag that is true for
        // the mixed week; the other actions get the whole key.
        if (action == Action::fixedWeek || action == Action::mixedWeek)
            actions.agentMode(key.agentProfileId, action == Action::mixedWeek);
        else
            actions.agentAction(key, action);
    });
}

/// The row under a point of the pressed row, among the card's rows.
int rowAt(const QList<QString>& order, int rowIndex, QPointF local) {
    const TempiScheduleRowMetrics metrics;
    // Rounds down rather than towards zero: half a row above the pressed row gives -0.5, hence -1
    // and the row above, where a plain cast would stay on the pressed one. Points beyond the card
    // stick to its first or last row. An empty order gives 0, which is no valid index, so callers
    // check for that first.
    return std::clamp(rowIndex + int(std::floor(local.y() / metrics.rowHeight)), 0, std::max(0, int(order.size()) - 1));
}

bool multipleSelection(const std::shared_ptr<TempiScheduleSelectionController>& selection) {
    return selection && selection->multipleSelection();
}

} // namespace

// `local` is measured from the pressed row, so its y may be negative or reach past several rows.
// There is no cell when the order is empty or the point lies right of the table.
std::optional<TempiScheduleCellKey> tempiScheduleCellAt(const TempiScheduleWeekLook& look, const QList<QString>& order,
                                                        int rowIndex, QPointF local) {
    if (order.isEmpty() || local.x() > tempiScheduleTableWidth(look.sizes)) return std::nullopt;
    const TempiScheduleRowMetrics metrics;
    // One day and the gap after it, so a point in a gap belongs to the day before it.
    const double step = look.sizes.dayWidth + metrics.spacing;
    const double left = metrics.margin + look.sizes.agentWidth + metrics.spacing;
    // A point 2.4 steps past the left edge gives index 2 and so weekday 3. Points over the agent
    // column fall to the first day, which keeps a drag going when it strays there.
    const int day = std::clamp(int(std::floor((local.x() - left) / step)), 0, 6);
    return TempiScheduleCellKey{order[rowAt(order, rowIndex, local)], look.week, day + 1};
}

Gestures tempiScheduleCellGestures(const TempiScheduleRowTarget& target, const TempiScheduleCell& cell, int) {
    const TempiScheduleWeekLook& look = target.look;
    const TempiScheduleCellActions& actions = look.actions;
    // Without editing rights, a selection controller or an editable cell there are no gestures at
    // all, not even the menu; the handlers below rely on the controller being there.
    if (!actions.editable() || !look.selection || !tempiScheduleCellEditable(*look.matrix, cell)) return {};
    const auto selection = look.selection;
    const TempiScheduleCellKey key{(*target.order)[target.rowIndex], cell.weekNo, cell.weekday};
    // Follows the mode in force at the click, whether or not the row was built again since it changed.
    const auto toggle = [selection, key, order = target.order] {
        // A drag that begins and ends on the same day, without a shift to spread; no fill is
        // applied from it.
        selection->beginCellDrag(key, *order, std::nullopt);
        selection->endCellDrag();
    };
    Gestures gestures{.onTap =
                          [actions, key, selection, toggle](Pointer pointer) {
                              if (pointer.touch) return;
                              // Comes before the cycle, so that picking days never edits them.
                              if (multipleSelection(selection)) return toggle();
                              // Names no shift, unlike the menu and the double click, which pass
                              // the one to set.
                              actions.cycle(key, std::nullopt);
                          },
                      .onSecondaryTap =
                          [actions, key, context = target.context, overtime = target.overtime](Pointer pointer) {
                              showTempiScheduleCellContextMenu(context, pointer.window, actions, key, overtime);
                          },
                      .onDrag =
                          [actions, key, selection, look, order = target.order, row = target.rowIndex,
                           code = cell.shiftCode](Drag drag) {
                              if (drag.from.touch) return;
                              // Outside multiple selection the drag carries the pressed day's
                              // shift, as it was when the row was built, to spread over the days
                              // it crosses; in multiple selection it carries none.
                              if (drag.phase == Drag::Phase::started)
                                  selection->beginCellDrag(
                                      key, *order, multipleSelection(selection) ? std::nullopt : std::optional(code));
                              // Runs in every phase, so the first and the last point count too. A
                              // point without a cell leaves the drag at the last day it reached.
                              if (const auto to = tempiScheduleCellAt(look, *order, row, drag.to.local))
                                  selection->extendCellDrag(*to, *order);
                              if (drag.phase != Drag::Phase::ended) return;
                              // The drag is ended in either case; the actions are called only when
                              // it returned a fill with at least one day.
                              if (const auto fill = selection->endCellDrag(); fill && !fill->cells.isEmpty())
                                  actions.fill(fill->cells, fill->shiftCode);
                          }};
    // Without double clicks to wait for, a click in multiple selection picks its day at once.
    if (!multipleSelection(selection))
        gestures.onDoubleTap = [actions, key, selection, toggle](Pointer pointer) {
            if (pointer.touch) return;
            // Asked again at the click, since the mode may have been switched on after this
            // handler was attached.
            if (multipleSelection(selection)) return toggle();
            actions.cycle(key, kTempiRestShift);
        };
    return gestures;
}

// Gestures of the agent's own cell, which act on the whole week. Without a selection controller
// only the context menu is left.
Gestures tempiScheduleAgentGestures(const TempiScheduleRowTarget& target) {
    const TempiScheduleCellActions& actions = target.look.actions;
    if (!actions.editable()) return {};
    const QString agentId = (*target.order)[target.rowIndex];
    const int week = target.look.week;
    // Weekday 0 stands for no single day; the keys of days found under a point run from 1 to 7.
    Gestures gestures{.onSecondaryTap = [actions, key = TempiScheduleCellKey{agentId, week, 0},
                                         context = target.context, overtime = target.overtime](Pointer pointer) {
        openAgentMenu(context, pointer.window, actions, key, overtime);
    }};
    const auto selection = target.look.selection;
    if (!selection) return gestures;
    gestures.onTap = [selection, agentId, week, order = target.order](Pointer pointer) {
        // A click does something only in multiple selection, where a drag begun and ended at once
        // picks the agent.
        if (pointer.touch || !selection->multipleSelection()) return;
        selection->beginAgentDrag(agentId, week, *order);
        selection->endAgentDrag();
    };
    gestures.onDrag = [selection, agentId, week, order = target.order, row = target.rowIndex](Drag drag) {
        // A drag already running is let through even if multiple selection was switched off
        // meanwhile; otherwise its end would never reach the controller and it would stay open.
        if (drag.from.touch || (!selection->multipleSelection() && !selection->agentDragRunning())) return;
        if (drag.phase == Drag::Phase::started) selection->beginAgentDrag(agentId, week, *order);
        // Needs the check for an empty order, because `rowAt` would answer 0 and the lookup would
        // read past the end.
        if (!order->isEmpty()) selection->extendAgentDrag((*order)[rowAt(*order, row, drag.to.local)], *order);
        // Comes after the extend, so the row under the release is still included.
        if (drag.phase == Drag::Phase::ended) selection->endAgentDrag();
    };
    return gestures;
}

} // namespace tempi
