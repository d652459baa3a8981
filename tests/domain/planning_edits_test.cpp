/*
 * Checks how taps, fills and agent actions on a two-week schedule turn into cell writes. Shift
 * codes are 0 for rest, 1 for day and 2 for night. A mixed agent gets the opposite shift in the
 * other week, a fixed one the same shift. A planned edit carries its writes, the matrix before
 * them, the matrix with them applied, and a key that identifies the mutation.
 */
#include "domain/schedule/tempi_schedule_edits.h"

namespace tempi {
namespace {

// Weekdays count from 1 while the cell list counts from 0, so the cell of a weekday is
// cells[weekday - 1] throughout.
TempiScheduleWeekRow row(const QString& agent, int week, QList<int> codes) {
    TempiScheduleWeekRow row{.agentProfileId = agent};
    for (int day = 0; day < codes.size(); ++day)
        row.cells.append({.weekNo = week, .weekday = day + 1, .shiftCode = codes[day], .canEdit = true});
    return row;
}

/// Agent "m" is mixed (week 2 mirrors week 1), "f" fixed, "c" has no week 2 and counts as mixed.
TempiTeamScheduleMatrix matrix() {
    return tempiCopyScheduleMatrix(
        {.workspace = {u"w"_s},
         .canEdit = true,
         .week1 = {row(u"m"_s, 1, {1, 0, 2}), row(u"f"_s, 1, {1, 0, 2}), row(u"c"_s, 1, {1, 0, 2})},
         .week2 = {row(u"m"_s, 2, {2, 0, 1}), row(u"f"_s, 2, {1, 0, 2})}});
}

QStringList written(const QList<TempiScheduleCellWrite>& writes) {
    QStringList out;
    for (const auto& write : writes)
        out.append(
            u"%1:%2:%3=%4"_s.arg(write.agentProfileId).arg(write.weekNo).arg(write.weekday).arg(write.shiftCode));
    return out;
}

// The agent must have a row in that week, which is why the test below skips agent c in week 2.
int codeAt(const TempiTeamScheduleMatrix& schedule, const QString& agent, int week, int weekday) {
    return tempiScheduleRowFor(week == 1 ? schedule.week1 : schedule.week2, agent)->cells[weekday - 1].shiftCode;
}

TEST(PlanningEdits, ATapCyclesRestDayNightAndTheOtherWeekFollowsTheLinkMode) {
    const auto schedule = matrix();
    struct Case {
        QString agent;
        int weekday;
        std::optional<int> code;
        QStringList writes;
    };
    // A tap without a code moves on from the current one, 0 to 1, 1 to 2 and 2 to 1, so it does
    // not return to rest; that takes an explicit 0.
    for (const Case& c : {
             Case{u"m"_s, 2, {}, {u"m:1:2=1"_s, u"m:2:2=2"_s}}, // rest becomes day, mirrored
             Case{u"m"_s, 1, {}, {u"m:1:1=2"_s, u"m:2:1=1"_s}}, // day becomes night
             Case{u"m"_s, 3, {}, {u"m:1:3=1"_s, u"m:2:3=2"_s}}, // night becomes day
             Case{u"m"_s, 1, 0, {u"m:1:1=0"_s, u"m:2:1=0"_s}},  // rest is never mirrored
             Case{u"f"_s, 2, {}, {u"f:1:2=1"_s, u"f:2:2=1"_s}}, // fixed: the same code
             Case{u"c"_s, 2, {}, {u"c:1:2=1"_s, u"c:2:2=2"_s}}, // no week 2: written as mixed
         }) {
        const auto* shown = tempiScheduleRowFor(schedule.week1, c.agent);
        const TempiScheduleEdit edit =
            tempiPlanScheduleCell(shown->cells[c.weekday - 1], schedule, std::nullopt, *shown, c.code);
        EXPECT_EQ(written(edit.writes), c.writes) << c.agent.toStdString() << c.weekday;
        // The first write is the tapped cell, the second its partner in the other week.
        EXPECT_EQ(codeAt(edit.optimistic, c.agent, 1, c.weekday), edit.writes[0].shiftCode);
        if (c.agent != u"c") EXPECT_EQ(codeAt(edit.optimistic, c.agent, 2, c.weekday), edit.writes[1].shiftCode);
        EXPECT_EQ(edit.base, schedule);
    }
    // Two quick taps are two different writes.
    const auto* shown = tempiScheduleRowFor(schedule.week1, u"m"_s);
    const TempiScheduleEdit first = tempiPlanScheduleCell(shown->cells[1], schedule, std::nullopt, *shown);
    const auto* again = tempiScheduleRowFor(first.optimistic.week1, u"m"_s);
    // Starts from the first tap's optimistic matrix, where Tuesday is already a day, so this tap
    // asks for a night and gets another key.
    const TempiScheduleEdit second = tempiPlanScheduleCell(again->cells[1], first.optimistic, std::nullopt, *again);
    EXPECT_NE(first.mutationKey, second.mutationKey);
    // An override wins over the mode the weeks show.
    const TempiScheduleEdit fixed =
        tempiPlanScheduleCell(shown->cells[1], schedule, TempiScheduleLinkMode::fixed, *shown);
    EXPECT_EQ(written(fixed.writes), (QStringList{u"m:1:2=1"_s, u"m:2:2=1"_s}));
}

TEST(PlanningEdits, AFillWritesThePreferredWeekAndThePartnerOfEachDayOnce) {
    const auto schedule = matrix();
    // Monday of both weeks and Tuesday of week 1 of the mixed agent, filled with nights, week 2 preferred.
    const QList<TempiScheduleCellKey> keys{{u"m"_s, 1, 1}, {u"m"_s, 2, 1}, {u"m"_s, 1, 2}, {u"f"_s, 1, 1}};
    // Both Mondays are selected: week 2 is preferred and gets the night, and week 1 gets the
    // partner code, a day, in a single write. Tuesday is selected in week 1 alone, so the night
    // goes there and the day to week 2. The fixed agent gets nights in both weeks.
    const TempiScheduleEdit edit = tempiBulkCellEdit(keys, schedule, {}, 2, 2);
    EXPECT_EQ(written(edit.writes),
              (QStringList{u"m:2:1=2"_s, u"m:1:1=1"_s, u"m:1:2=2"_s, u"m:2:2=1"_s, u"f:1:1=2"_s, u"f:2:1=2"_s}));
    EXPECT_EQ(codeAt(edit.optimistic, u"m"_s, 2, 1), 2);
    EXPECT_EQ(codeAt(edit.optimistic, u"m"_s, 1, 1), 1);
    // The key lists the writes sorted by agent, week and weekday, each with its code, while the
    // writes themselves keep the order of the selection.
    EXPECT_EQ(edit.mutationKey, u"w|cells|f:1:1:2|f:2:1:2|m:1:1:1|m:1:2:2|m:2:1:2|m:2:2:1");
    // An override of the selection changes the partner code.
    const TempiScheduleEdit overridden =
        tempiBulkCellEdit({{u"m"_s, 1, 2}}, schedule, {{u"m"_s, TempiScheduleLinkMode::fixed}}, 2, 1);
    EXPECT_EQ(written(overridden.writes), (QStringList{u"m:1:2=2"_s, u"m:2:2=2"_s}));
}

TEST(PlanningEdits, AgentActionsWriteTheirWeeks) {
    const auto schedule = matrix();
    const auto* mixed = tempiScheduleRowFor(schedule.week1, u"m"_s);
    const auto* fixed = tempiScheduleRowFor(schedule.week1, u"f"_s);
    using Action = TempiScheduleAgentAction;
    // Week 1 is 1, 0, 2 and is left alone; week 2 is written whole, as a copy for fixed and with
    // day and night swapped for mixed.
    EXPECT_EQ(written(tempiAgentScheduleActionWrites(Action::fixedWeek, schedule, *mixed)),
              (QStringList{u"m:2:1=1"_s, u"m:2:2=0"_s, u"m:2:3=2"_s}));
    EXPECT_EQ(written(tempiAgentScheduleActionWrites(Action::mixedWeek, schedule, *fixed)),
              (QStringList{u"f:2:1=2"_s, u"f:2:2=0"_s, u"f:2:3=1"_s}));
    // The edited week is the row's: on week 2 shown alone, week 2 gets the nights.
    const auto* second = tempiScheduleRowFor(schedule.week2, u"m"_s);
    // Rest days are overwritten too: Tuesday was 0 in both weeks.
    EXPECT_EQ(written(tempiAgentScheduleActionWrites(Action::nightOnly, schedule, *second)),
              (QStringList{u"m:1:1=1"_s, u"m:1:2=1"_s, u"m:1:3=1"_s, u"m:2:1=2"_s, u"m:2:2=2"_s, u"m:2:3=2"_s}));
    EXPECT_EQ(written(tempiAgentScheduleActionWrites(Action::dayOnly, schedule, *fixed)),
              (QStringList{u"f:1:1=1"_s, u"f:1:2=1"_s, u"f:1:3=1"_s, u"f:2:1=1"_s, u"f:2:2=1"_s, u"f:2:3=1"_s}));
    EXPECT_TRUE(tempiAgentScheduleActionWrites(Action::allowOvertime, schedule, *fixed).isEmpty());
    TempiScheduleWeekRow stranger{.agentProfileId = u"x"_s};
    EXPECT_TRUE(tempiAgentScheduleActionWrites(Action::mixedWeek, schedule, stranger).isEmpty());

    EXPECT_EQ(tempiAgentActionMutationKey(u"w"_s, u"m"_s, Action::dayOnly, std::nullopt), u"w|m|dayOnly|default");
    // Agents are sorted in the key, f before m although m was passed first, and an agent without
    // an override reads default.
    EXPECT_EQ(tempiBulkAgentActionMutationKey(u"w"_s, Action::fixedWeek, {*mixed, *fixed},
                                              {{u"m"_s, TempiScheduleLinkMode::mixed}}),
              u"w|agents|fixedWeek|f:default|m:mixed");
}

TEST(PlanningEdits, ACellIsEditableUnlessTheBackendSaysOtherwise) {
    auto schedule = matrix();
    // This is a copy, so clearing its flag leaves the matrix as it was. The last check uses the
    // untouched cell and shows that the matrix flag alone blocks editing.
    TempiScheduleCell cell = schedule.week1[0].cells[0];
    EXPECT_TRUE(tempiScheduleCellEditable(schedule, cell));
    // An answer without the flag leaves the cell editable.
    EXPECT_TRUE(TempiScheduleCell::fromMap(JsonObject{{"week_no", 1}, {"weekday", 1}}).canEdit);
    EXPECT_FALSE(TempiScheduleCell::fromMap(JsonObject{{"can_edit", false}}).canEdit);
    cell.canEdit = false;
    EXPECT_FALSE(tempiScheduleCellEditable(schedule, cell));
    schedule.canEdit = false;
    EXPECT_FALSE(tempiScheduleCellEditable(schedule, schedule.week1[0].cells[0]));
}

} // namespace
} // namespace tempi
