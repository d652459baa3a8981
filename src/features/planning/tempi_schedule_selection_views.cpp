/*
 * Builds the chip that turns multiple selection on and off, and the toolbar that offers grouped
 * actions for what is picked. Both views read a shared selection controller and watch it, so their
 * taps change the controller and the labels follow from its state. The shift buttons and the agent
 * menu write nothing themselves: they pass a shift code or an action to the callbacks given to the
 * toolbar. Which buttons appear depends on whether agents, cells or both are picked.
 */
#include "features/planning/tempi_schedule_selection_views.h"

#include "ui/kit/kit.h"
#include "ui/kit/menu.h"

namespace tempi {
namespace {

constexpr int kToolbarGap = 8;

// The button and the callback are taken by value because the coroutine waits while the menu is
// open: its frame then holds its own copies, even if the toolbar has been built again meanwhile.
Future<> chooseAgentAction(Context button, Callback<TempiScheduleAgentAction> apply) {
    using Action = TempiScheduleAgentAction;
    // A divider starts a new group: with it on the day and overtime entries, the six actions show
    // as three pairs.
    const auto item = [](const QString& label, Icons icon, bool divider = false) {
        return MenuItem{.name = u"tempi-planning-bulk-action"_s, .label = label, .icon = icon, .dividerAbove = divider};
    };
    const QList<MenuEntry<Action>> entries{
        {Action::fixedWeek, item(u"Semaine fixe"_s, Icons::arrow_forward)},
        {Action::mixedWeek, item(u"Semaine mixte"_s, Icons::route)},
        {Action::dayOnly, item(u"Travail de jour"_s, Icons::wb_sunny, true)},
        {Action::nightOnly, item(u"Travail de nuit"_s, Icons::nightlight_round)},
        {Action::allowOvertime, item(u"Autoriser les heures supplémentaires"_s, Icons::more_time, true)},
        {Action::disableOvertime, item(u"Désactiver les heures supplémentaires"_s, Icons::timer_off)},
    };
    const auto chosen = co_await tempiShowMenuOf(button, entries, button.bounds());
    // Closing the menu without a choice leaves `chosen` empty, and nothing is applied.
    if (chosen && apply) apply(*chosen);
}

// Gives the ids in the matrix's own order, and an empty list while no schedule is loaded, so
// callers need no null check.
QList<QString> agentIdsOf(const TempiSchedule& matrix) {
    QList<QString> ids;
    if (matrix)
        for (const TempiScheduleAgent& agent : matrix->agents) ids.append(agent.agentProfileId);
    return ids;
}

} // namespace

View TempiScheduleSelectionToggle::build(Context context) const {
    // This check must stay ahead of the watch, which dereferences the pointer.
    if (!selection) return {};
    context.watch(*selection);
    const bool on = selection->multipleSelection();
    // When editing is off the chip keeps its label and state but gets a null tap handler. The
    // handler holds its own shared pointer, so the controller lives as long as the handler does.
    return Chip{.name = u"tempi-planning-multiple-selection"_s,
                .label = on ? u"Quitter sélection"_s : u"Sélection multiple"_s,
                .icon = on ? Icons::close : Icons::select_all,
                .tooltip = on ? u"Désactiver la sélection multiple"_s : u"Activer la sélection multiple"_s,
                .selected = on,
                .onTap = editable ? Callback<>([selection = selection] { selection->toggleEnabled(); }) : nullptr};
}

// The agent count is printed even at zero: three cells picked without an agent give "0 agent(s) ·
// 3 case(s)".
QString tempiScheduleSelectionCounts(const TempiScheduleSelectionController& selection) {
    const QString agents = QString::number(selection.selectedAgents().size());
    if (selection.selectedCells().isEmpty()) return agents + u" agent(s)"_s;
    return agents + u" agent(s) · "_s + QString::number(selection.selectedCells().size()) + u" case(s)"_s;
}

View TempiScheduleBulkToolbar::build(Context context) const {
    if (!selection) return {};
    context.watch(*selection);
    const auto& colors = tempiColors(context);
    const QList<QString> everyone = agentIdsOf(matrix);
    // `all_of` is true for an empty list, so without the first test a page with no agents would
    // offer to deselect everyone. With agents A and B and only A picked the result is false;
    // picked ids outside the matrix do not count.
    const bool allSelected = !everyone.isEmpty() && std::ranges::all_of(everyone, [&](const QString& id) {
        return selection->selectedAgents().contains(id);
    });
    const bool anyAgent = !selection->selectedAgents().isEmpty();
    const bool anyCell = !selection->selectedCells().isEmpty();

    Views children{
        Text{.name = u"tempi-planning-selection-counts"_s,
             .text = tempiScheduleSelectionCounts(*selection),
             .style = {.weight = 700, .color = colors.text}},
        Button{.name = u"tempi-planning-select-all"_s,
               .label = allSelected ? u"Désélectionner tous"_s : u"Tous les agents"_s,
               .icon = allSelected ? Icons::deselect : Icons::select_all,
               .onTap = matrix ? Callback<>([selection = selection, everyone, week = week] {
                   // The ids and the week are copied into the handler, so a tap acts on the agents
                   // and week this toolbar was built with.
                   selection->toggleAllAgents(everyone, week);
               })
                               : nullptr},
    };
    if (anyAgent || anyCell)
        children.append(IconButton{.name = u"tempi-planning-clear-selection"_s,
                                   .icon = Icons::backspace,
                                   .tooltip = u"Effacer la sélection"_s,
                                   .kind = ButtonKind::outlined,
                                   .onTap = [selection = selection] { selection->clear(); }});
    // Shifts apply to cells, so a selection of agents alone gets no shift buttons.
    if (anyCell) {
        // Capturing by reference is fine here, since this helper is called only during the build.
        // The tap handler runs later and therefore copies the callback and the code.
        const auto shift = [&](const QString& name, const QString& label, Icons icon, int code) {
            return Button{.name = name,
                          .label = label,
                          .icon = icon,
                          .kind = ButtonKind::tonal,
                          .onTap = [apply = applyBulkScheduleCellShift, code] { apply(code); }};
        };
        children.append(shift(u"tempi-planning-bulk-day"_s, u"Jour"_s, Icons::wb_sunny, kTempiDayShift));
        children.append(shift(u"tempi-planning-bulk-night"_s, u"Nuit"_s, Icons::nightlight_round, kTempiNightShift));
        // Erasing goes through the same callback as day and night, with the rest code as its
        // shift.
        children.append(
            shift(u"tempi-planning-bulk-rest"_s, u"Effacer (repos par défaut)"_s, Icons::backspace, kTempiRestShift));
    }
    // The extra builder supplies a context for the button itself: the menu is placed by that
    // context's bounds, and the toolbar's context would place it against the whole bar.
    if (anyAgent)
        children.append(Builder{[apply = applyBulkScheduleAgentAction](Context button) -> View {
            return Button{.name = u"tempi-planning-bulk-agents"_s,
                          .label = u"Action groupée"_s,
                          .icon = Icons::playlist_add_check,
                          .tooltip = u"Action sur les agents sélectionnés"_s,
                          .kind = ButtonKind::tonal,
                          .onTap = [button, apply] { chooseAgentAction(button, apply).ignoreFailure(); }};
        }});
    return Box{.name = u"tempi-planning-bulk-toolbar"_s, .child = Wrap{.gap = kToolbarGap, .children = children}};
}

} // namespace tempi
