/*
 * Checks the selection controller on its own, then through the toggle and the toolbar that work on
 * it. A drag runs from begin through its extends to end or cancel, and the agent order handed in
 * says who lies between its two ends. With multiple selection off, a cell drag previews a
 * rectangle and returns it as a fill on release; with it on, drags change a pick that lasts.
 */
#include "features/planning/tempi_schedule_selection_views.h"
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

// The order of the rows: a drag from a1 to a3 takes in a2 because it stands between them here.
const QList<QString> kOrder{u"a1"_s, u"a2"_s, u"a3"_s, u"a4"_s};

TempiScheduleCellKey key(const QString& agent, int weekday, int week = 1) {
    return {agent, week, weekday};
}

struct ScheduleSelection : testing::Test {
    ScheduleSelection() {
        listening = selection.listen([this] { ++notified; });
    }

    QList<TempiScheduleCellKey> cells() const { return selection.selectedCells().values(); }
    QList<QString> agents() const { return selection.selectedAgents().values(); }

    TempiScheduleSelectionController selection;
    // Kept for the life of the fixture so that notified goes on counting; declared after
    // selection, it is let go before the controller is destroyed.
    Subscription listening;
    int notified = 0;
};

TEST_F(ScheduleSelection, AFillDragPreviewsItsRectangleAndFillsItOnRelease) {
    selection.beginCellDrag(key(u"a1"_s, 2), kOrder, kTempiNightShift);
    EXPECT_TRUE(cells().isEmpty()) << "a press alone previews nothing";
    selection.extendCellDrag(key(u"a2"_s, 4), kOrder);
    // Agents a1 and a2 over weekdays 2 to 4 make 2 × 3 = 6 cells.
    EXPECT_EQ(cells().size(), 6);
    EXPECT_TRUE(selection.selectedCells().contains(key(u"a2"_s, 3)));

    // Over the other week's card the rectangle stays where it was.
    selection.extendCellDrag(key(u"a4"_s, 7, 2), kOrder);
    EXPECT_EQ(cells().size(), 6);

    // The release hands back the shift given at the press together with the previewed cells. They
    // are copied into the result, since the preview is empty afterwards.
    const auto fill = selection.endCellDrag();
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->shiftCode, kTempiNightShift);
    EXPECT_EQ(fill->cells.size(), 6);
    EXPECT_TRUE(cells().isEmpty()) << "the preview goes with the release";
    EXPECT_FALSE(selection.cellDragRunning());
}

TEST_F(ScheduleSelection, AFillDragThatNeverMovedFillsNothingAndACancelClearsThePreview) {
    selection.beginCellDrag(key(u"a1"_s, 2), kOrder, kTempiDayShift);
    // Without an extend there is no rectangle, so a plain press on a day gives no fill.
    EXPECT_FALSE(selection.endCellDrag());

    selection.beginCellDrag(key(u"a1"_s, 2), kOrder, kTempiDayShift);
    selection.extendCellDrag(key(u"a3"_s, 2), kOrder);
    selection.cancelCellDrag();
    EXPECT_TRUE(cells().isEmpty());
    EXPECT_FALSE(selection.endCellDrag()) << "nothing is left of a cancelled drag";
}

TEST_F(ScheduleSelection, InMultipleSelectionAPressTogglesADayAndADragAddsOrRemovesARectangle) {
    selection.toggleEnabled();
    // No shift is passed, as the press works on the pick; the release therefore returns no fill.
    selection.beginCellDrag(key(u"a1"_s, 1), kOrder, std::nullopt);
    EXPECT_FALSE(selection.endCellDrag());
    EXPECT_EQ(cells(), QList{key(u"a1"_s, 1)});
    // The same day pressed again is already picked, so this time it is taken out.
    selection.beginCellDrag(key(u"a1"_s, 1), kOrder, std::nullopt);
    selection.endCellDrag();
    EXPECT_TRUE(cells().isEmpty());

    // A drag from an unselected day adds; the days of the other week already picked stay.
    selection.beginCellDrag(key(u"a4"_s, 6, 2), kOrder, std::nullopt);
    selection.endCellDrag();
    selection.beginCellDrag(key(u"a1"_s, 1), kOrder, std::nullopt);
    selection.extendCellDrag(key(u"a3"_s, 3), kOrder);
    selection.endCellDrag();
    // Agents a1 to a3 over weekdays 1 to 3 add 9 cells to the one kept from week 2. The active
    // week is that of the latest drag.
    EXPECT_EQ(cells().size(), 10);
    EXPECT_EQ(selection.activeWeek(), 1);

    // From a picked day it removes.
    selection.beginCellDrag(key(u"a2"_s, 2), kOrder, std::nullopt);
    selection.extendCellDrag(key(u"a3"_s, 3), kOrder);
    selection.endCellDrag();
    // The drag began on a picked day, so a2 and a3 over weekdays 2 and 3 are taken out: 10 − 4 =
    // 6.
    EXPECT_EQ(cells().size(), 6);
    EXPECT_FALSE(selection.selectedCells().contains(key(u"a3"_s, 3)));
    EXPECT_TRUE(selection.selectedCells().contains(key(u"a4"_s, 6, 2)));
}

TEST_F(ScheduleSelection, AnAgentDragAddsOrRemovesTheAgentsBetween) {
    selection.toggleEnabled();
    // Two single presses leave a1 and a4 picked, with a gap that the drag from a2 to a3 then
    // fills.
    for (const QString& agent : {u"a1"_s, u"a4"_s}) {
        selection.beginAgentDrag(agent, 2, kOrder);
        selection.endAgentDrag();
    }
    selection.beginAgentDrag(u"a2"_s, 2, kOrder);
    selection.extendAgentDrag(u"a3"_s, kOrder);
    selection.endAgentDrag();
    EXPECT_EQ(agents().size(), 4);
    EXPECT_EQ(selection.activeWeek(), 2);

    // The first agent is already picked, so the drag removes all four. It is made on week 1
    // although they were picked on week 2: agents are picked as such, not per week.
    selection.beginAgentDrag(u"a1"_s, 1, kOrder);
    selection.extendAgentDrag(u"a4"_s, kOrder);
    selection.endAgentDrag();
    EXPECT_TRUE(agents().isEmpty());
    EXPECT_FALSE(selection.agentDragRunning());
}

TEST_F(ScheduleSelection, TheAllAgentsButtonSelectsEveryoneThenNoOne) {
    const QList<QString> everyone{u"a1"_s, u"a2"_s, u"a3"_s, u"a4"_s, u"a5"_s};
    selection.toggleAllAgents({u"a2"_s}, 1);
    // With only a2 picked the call adds the others. It clears the pick only when everyone is
    // already in it, as in the next call.
    selection.toggleAllAgents(everyone, 2);
    EXPECT_EQ(agents(), everyone);
    EXPECT_EQ(selection.activeWeek(), 2);
    selection.toggleAllAgents(everyone, 2);
    EXPECT_TRUE(agents().isEmpty());
    selection.toggleAllAgents({u"a1"_s}, 1);
    selection.toggleAllAgents({}, 1);
    EXPECT_TRUE(agents().isEmpty()) << "a planning without agents leaves no one selected";
}

TEST_F(ScheduleSelection, TurningItOffEmptiesThePickButKeepsTheWeekModes) {
    selection.toggleEnabled();
    selection.beginCellDrag(key(u"a1"_s, 1), kOrder, std::nullopt);
    selection.extendCellDrag(key(u"a1"_s, 5), kOrder);
    selection.endCellDrag();
    // True is remembered as mixed for a1 and a2. The fixedWeek action below gives a3 a fixed mode,
    // while dayOnly leaves a4 without one.
    selection.rememberAgentModes({u"a1"_s, u"a2"_s}, true);
    selection.rememberAction(u"a3"_s, TempiScheduleAgentAction::fixedWeek);
    const int before = notified;
    selection.rememberAction(u"a4"_s, TempiScheduleAgentAction::dayOnly);
    EXPECT_EQ(notified, before) << "only the week modes are remembered";

    selection.toggleEnabled();
    EXPECT_FALSE(selection.multipleSelection());
    EXPECT_TRUE(cells().isEmpty());
    EXPECT_EQ(notified, before + 1) << "one notification for the switch and the clearing";
    EXPECT_EQ(selection.modeOverrideFor(u"a2"_s), TempiScheduleLinkMode::mixed);
    // The agents are taken from the cells asked about, and a4, which has no remembered mode, is
    // left out of the result.
    const auto modes = selection.modesFor({key(u"a3"_s, 1), key(u"a4"_s, 1)});
    EXPECT_EQ(modes, (TempiScheduleLinkModes{{u"a3"_s, TempiScheduleLinkMode::fixed}}));

    selection.clearModeOverrides();
    EXPECT_FALSE(selection.modeOverrideFor(u"a2"_s));
}

TEST(ScheduleSelectionViews, TheToolbarCountsAndOffersWhatThePickAllows) {
    // One controller is shared by the toggle, the toolbar and the test, so a change made by any of
    // them must show in the views.
    auto selection = std::make_shared<TempiScheduleSelectionController>();
    auto matrix = std::make_shared<TempiTeamScheduleMatrix>();
    for (const QString& id : kOrder) matrix->agents.append(TempiScheduleAgent{.agentProfileId = id});
    QList<int> shifts;
    ViewDriver window(Page{
        .children = {TempiScheduleSelectionToggle{.selection = selection, .editable = true},
                     TempiScheduleBulkToolbar{.selection = selection,
                                              .matrix = matrix,
                                              .week = 2,
                                              .applyBulkScheduleCellShift = [&](int code) { shifts.append(code); }}}});
    EXPECT_TRUE(window.shows(u"0 agent(s)"));
    EXPECT_FALSE(window.shows(u"tempi-planning-clear-selection"));
    window.tap(u"Sélection multiple");
    EXPECT_TRUE(window.shows(u"Quitter sélection"));

    // The drag is made on the controller directly, on the week the toolbar is for. Weekdays 1 to 5
    // of a1 give the 5 cells counted below, and the button adds the 4 agents.
    selection->beginCellDrag(key(u"a1"_s, 1, 2), kOrder, std::nullopt);
    selection->extendCellDrag(key(u"a1"_s, 5, 2), kOrder);
    selection->endCellDrag();
    window.tap(u"Tous les agents");
    EXPECT_TRUE(window.shows(u"4 agent(s) · 5 case(s)"));
    EXPECT_TRUE(window.shows(u"Désélectionner tous"));
    EXPECT_TRUE(window.shows(u"tempi-planning-bulk-agents"));
    takePictures(window, u"planning-bulk-toolbar"_s);

    // The toolbar only passes the shift's code to its callback. The pick is still there
    // afterwards, so it can be cleared by hand.
    window.tap(u"Nuit");
    EXPECT_EQ(shifts, QList{kTempiNightShift});
    window.tap(u"tempi-planning-clear-selection");
    EXPECT_TRUE(window.shows(u"0 agent(s)"));
}

TEST(ScheduleSelectionViews, TheToggleIsOffOnAPlanningThatCannotBeEdited) {
    auto selection = std::make_shared<TempiScheduleSelectionController>();
    ViewDriver window(TempiScheduleSelectionToggle{.selection = selection, .editable = false});
    // The toggle is still on the page and takes the tap, but the controller must stay as it was.
    window.tap(u"Sélection multiple");
    EXPECT_FALSE(selection->multipleSelection());
}

} // namespace
} // namespace tempi
