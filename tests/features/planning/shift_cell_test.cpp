/*
 * Checks the wording, the frame and the layout of a single planning cell, then how a whole week
 * card reacts to a tap. The first tests pass cells made by one helper to free functions and
 * compare the returned values, so they open no window. The last test mounts a week card in a
 * window, where a tap goes through the look's cycle callback into a list that the test reads back.
 */
#include "features/planning/tempi_planning_views.h"
#include "features/planning/tempi_schedule_row.h"
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"
#include "viewmodel/tempi_schedule_selection.h"

namespace tempi {
namespace {

// An empty label falls back to Nuit for the night code and to Jour for any other code, rest
// included. A test that looks at the label of a rest cell or an unknown code must therefore pass
// one itself.
TempiScheduleCell shift(int code, QString label = {}) {
    return {.weekNo = 1,
            .weekday = 1,
            .shiftCode = code,
            .shiftLabel = label.isEmpty() ? (code == kTempiNightShift ? u"Nuit"_s : u"Jour"_s) : label,
            .startTime = u"08:00"_s,
            .endTime = u"17:00"_s,
            .pauseMinutes = 60,
            .canEdit = true};
}

// The second string is the sentence that the tooltip prints on a line of its own. The third is
// absent from the tooltips expected below.
const TempiScheduleDayStatus kPartial{TempiScheduleDayStatusKind::partial, u"Historique du 16/03/2026"_s, u"Partiel"_s};
const TempiScheduleDayStatus kOnline{TempiScheduleDayStatusKind::liveOnline, u"Statut actuel : en ligne"_s,
                                     u"Agent en ligne"_s};

// Minutes of pause are worded as hours with a decimal comma, so 60 gives 1 h and 90 gives 1,5 h.
// Status and hint each add a line only when they apply.
TEST(ScheduleShiftCell, TheTooltipSaysTheShiftItsHoursThenTheStatusThenHowToChangeIt) {
    TempiScheduleCell night = shift(kTempiNightShift);
    night.startTime = u"22:00 (-1 j)"_s;
    night.endTime = u"06:00"_s;
    night.pauseMinutes = 90;
    TempiScheduleCell unset = shift(kTempiDayShift);
    // Without hours the two times and their separator shrink to a single dash, while the pause is
    // still written, even at zero.
    unset.startTime = unset.endTime = std::nullopt;
    unset.pauseMinutes = 0;
    // Each row holds the cell, its status, the editable flag and the expected text. The helper
    // sets canEdit on every cell, yet the rows with a false flag expect no click hint, so the hint
    // follows the argument. Rest cells drop the hours and the pause that the helper filled in, and
    // the unknown code 7 reads as Repos whatever its own label says.
    const std::tuple<TempiScheduleCell, std::optional<TempiScheduleDayStatus>, bool, QString> cases[] = {
        {shift(kTempiDayShift), std::nullopt, false, u"Jour 08:00-17:00 pause 1 h"_s},
        {night, kPartial, true,
         u"Nuit 22:00 (-1 j)-06:00 pause 1,5 h\nHistorique du 16/03/2026\nCliquer pour changer"_s},
        {unset, std::nullopt, true, u"Jour - pause 0 h\nCliquer pour changer"_s},
        {shift(kTempiRestShift, u"Repos"_s), kOnline, false, u"Repos\nStatut actuel : en ligne"_s},
        {shift(7, u"Inconnu"_s), std::nullopt, false, u"Repos"_s},
    };
    for (const auto& [cell, status, editable, expected] : cases)
        EXPECT_EQ(tempiScheduleCellTooltip(cell, status, editable), expected);
}

// Fill and border are decided apart. The active day changes both, to an accent fill at 0.25 and a
// border of 1.6, whereas selection changes the border alone and its 2.2 wins over 1.6. A rest day
// has no fill, and being active adds nothing to it, but it can still be selected.
TEST(ScheduleShiftCell, TheFrameFollowsRestTheActiveDayAndTheSelection) {
    const QColor accent(kTempiScheduleAccent);
    const QColor day = tempiShiftColor(kTempiDayShift, true);
    TempiScheduleCell active = shift(kTempiDayShift);
    active.isActiveDay = true;
    TempiScheduleCell activeRest = shift(kTempiRestShift);
    activeRest.isActiveDay = true;
    const std::tuple<TempiScheduleCell, bool, TempiScheduleCellDecoration> cases[] = {
        {shift(kTempiDayShift), false, {withAlpha(day, 0.12), withAlpha(day, 0.5), 1}},
        {shift(kTempiDayShift), true, {withAlpha(day, 0.12), accent, 2.2}},
        {active, false, {withAlpha(accent, 0.25), accent, 1.6}},
        {active, true, {withAlpha(accent, 0.25), accent, 2.2}},
        {activeRest, false, {}},
        {shift(kTempiRestShift), true, {QColor(), accent, 2.2}},
    };
    // The streamed code and flags tell which row failed, as the rows carry no name.
    for (const auto& [cell, selected, expected] : cases)
        EXPECT_EQ(tempiScheduleCellDecoration(cell, selected, true), expected)
            << cell.shiftCode << cell.isActiveDay << selected;
}

TEST(ScheduleShiftCell, AWorkingDayCentresItsIconLabelAndMarkOrKeepsTheIconAloneWhereTheLabelDoesNotFit) {
    // The area starts at x 100 rather than 0, so a layout that forgot to add the origin of its
    // cell would fail here.
    const QRectF wide(100, 5, 110, 34);
    // With true as third argument the expected icon is 16 wide and 3 away from the label; the
    // false passed further down goes with 18 and 6.
    const auto full = tempiScheduleShiftCell(shift(kTempiNightShift), wide, true, kOnline);
    EXPECT_FALSE(full.iconOnly);
    EXPECT_EQ(full.icon, Icons::nightlight_round);
    EXPECT_EQ(full.label, u"Nuit");
    EXPECT_EQ(full.iconArea.size(), QSizeF(16, 16));
    EXPECT_NEAR(full.labelArea.left() - full.iconArea.right(), 3, 0.01);
    ASSERT_TRUE(full.indicator);
    EXPECT_EQ(full.indicator->area.size(), QSizeF(7.5, 7.5));
    EXPECT_NEAR(full.indicator->area.left() - full.labelArea.right(), 4, 0.01);
    // It is the group of icon, label and mark that is centred, not the label by itself.
    EXPECT_NEAR(full.content.center().x(), wide.center().x(), 0.01);
    EXPECT_NEAR(full.iconArea.center().y(), wide.center().y(), 0.01);
    // The ring sits 3 inside the top right corner: the cell ends at 210 and starts at 5 from the
    // top, so the ring spans 197 to 207 and begins at 8.
    EXPECT_EQ(full.ringArea(), QRectF(197, 8, 10, 10));

    const auto roomy = tempiScheduleShiftCell(shift(kTempiDayShift), wide, false, std::nullopt);
    EXPECT_EQ(roomy.iconArea.size(), QSizeF(18, 18));
    EXPECT_NEAR(roomy.labelArea.left() - roomy.iconArea.right(), 6, 0.01);

    // A margin of 4 on both sides leaves 42 of the 50. The mark of 15 and its gap of 6 take half
    // of that, so the icon can have 21 at most and the long label has no room.
    const QRectF narrow(0, 5, 50, 34);
    const auto alone = tempiScheduleShiftCell(shift(kTempiDayShift, u"Journée continue"_s), narrow, true, kPartial);
    EXPECT_TRUE(alone.iconOnly);
    EXPECT_TRUE(alone.label.isEmpty());
    ASSERT_TRUE(alone.indicator);
    EXPECT_EQ(alone.indicator->area.size(), QSizeF(15, 15));
    EXPECT_NEAR(alone.indicator->area.left() - alone.iconArea.right(), 6, 0.01);
    EXPECT_TRUE(narrow.adjusted(4, 0, -4, 0).contains(alone.content));
    // Without a mark the same label may still not fit: the icon stays alone, never cut into the label.
    EXPECT_TRUE(tempiScheduleShiftCell(shift(kTempiDayShift, u"Journée continue"_s), narrow, true, {}).iconOnly);
}

// A rest day never shows its label, even with space to spare, and this does not count as icon
// only. That flag is kept for working days that had to give up their label.
TEST(ScheduleShiftCell, ARestDayShowsALargePauseSignShrunkWithItsMarkToFit) {
    const auto roomy = tempiScheduleShiftCell(shift(kTempiRestShift, u"Repos"_s), QRectF(0, 5, 110, 34), true, {});
    EXPECT_EQ(roomy.icon, Icons::pause_circle_outline);
    EXPECT_EQ(roomy.iconArea.size(), QSizeF(28, 28));
    EXPECT_TRUE(roomy.label.isEmpty());
    EXPECT_FALSE(roomy.iconOnly);

    // The cell offers 44 less two margins of 4, which is 36. An icon of 28 and a mark of 15
    // already make 43 before any gap, so both must shrink.
    const QRectF narrow(0, 5, 44, 34);
    const auto shrunk = tempiScheduleShiftCell(shift(kTempiRestShift, u"Repos"_s), narrow, true, kPartial);
    ASSERT_TRUE(shrunk.indicator);
    EXPECT_LT(shrunk.iconArea.width(), 28);
    EXPECT_NEAR(shrunk.content.width(), 36, 0.01);
    // Icon and mark shrink by the same factor, which keeps their ratio at 28 to 15.
    EXPECT_NEAR(shrunk.iconArea.width() / shrunk.indicator->area.width(), 28.0 / 15, 0.01);
}

/// A narrow week of one agent whose days bear long labels, editable, with today's day saving.
struct NarrowWeek : testing::Test {
    NarrowWeek() {
        TempiTeamScheduleMatrix matrix{.activeWeekNo = 1, .canEdit = true};
        matrix.agents = {{.agentProfileId = u"a1"_s, .displayLabel = u"Aïcha Mbarga"_s}};
        TempiScheduleWeekRow row{.agentProfileId = u"a1"_s};
        // Days 1, 3 and 5 take the day shift, days 2, 4 and 6 the night shift, and day 7 rests.
        // That gives six long working labels and one rest cell.
        for (int weekday = 1; weekday <= 7; ++weekday) {
            TempiScheduleCell cell = shift(weekday == 7  ? kTempiRestShift
                                           : weekday % 2 ? kTempiDayShift
                                                         : kTempiNightShift,
                                           weekday == 7  ? u"Repos"_s
                                           : weekday % 2 ? u"Journée continue"_s
                                                         : u"Nuit longue"_s);
            cell.weekday = weekday;
            // Weekday 3 falls on today, so the week runs from 16 to 22 March 2026. Members with
            // initializers are set before the constructor body runs, so today can be read here
            // although it is declared further down.
            cell.dateForCurrentCycle = today.addDays(weekday - 3);
            cell.isActiveDay = weekday == 3;
            row.cells.append(cell);
        }
        matrix.week1 = {row};
        // The cycle callback captures the fixture, so a window using this look must not outlive
        // it. Windows declared inside a test body meet this, since they are destroyed first.
        look = {.matrix = std::make_shared<const TempiTeamScheduleMatrix>(matrix),
                .history = tempiEmptyScheduleHistory(),
                .sizes = tempiScheduleTableSizes(true, 400, 100),
                .today = today,
                .actions = {.cycle = [this](const TempiScheduleCellKey& key,
                                            std::optional<int> code) { cycles.append({key, code}); },
                            .fill = [](const QList<TempiScheduleCellKey>&, int) {},
                            .savingCellId = u"a1-1-2"_s},
                .selection = std::make_shared<TempiScheduleSelectionController>()};
    }

    const QDate today{2026, 3, 18};
    TempiScheduleWeekLook look;
    // Holds one entry per call of the cycle callback, so its size shows whether a tap acted once,
    // twice or not at all.
    QList<std::pair<TempiScheduleCellKey, std::optional<int>>> cycles;
};

TEST_F(NarrowWeek, ADayShowingItsIconAloneIsNamedSoAndActsAsTheDayDoes) {
    ViewDriver window(Page{.children = {TempiScheduleWeekCard{.look = look, .width = 560}}});
    ASSERT_TRUE(window.waitFor(u"tempi-planning-row"));
    // Seven cells are drawn, but the rest day keeps its ordinary name because its missing label is
    // its normal look.
    EXPECT_EQ(window.count(u"tempi-shift-cell-icon-only"), 6) << "every working day, and no rest day";
    takePictures(window, u"planning-narrow-days"_s);

    // The index counts from zero among the icon-only cells. As the rest day comes last, index 2 is
    // weekday 3, the day expected in the key below.
    window.tap(u"tempi-shift-cell-icon-only", 2);
    advance(1s);
    ASSERT_EQ(cycles.size(), 1);
    EXPECT_EQ(cycles.front().first, (TempiScheduleCellKey{u"a1"_s, 1, 3}));
    // A plain tap names no shift code, which leaves the choice of the next shift to whoever
    // receives the callback.
    EXPECT_EQ(cycles.front().second, std::nullopt);
}

} // namespace
} // namespace tempi
