/*
 * Drives the planning page's multiple selection by taps and key presses, then compares three
 * things: the cells of the last write, the plan held by the sandbox, and the labels on the page.
 * Most tests first lay down a known plan with `restEverywhere`, which edits the sandbox and makes
 * the page read it again, then call `startSelecting`, pick days or agents and choose an action.
 * `settle` has to come between an action and the checks on its write, because it moves time past
 * the delays of the page.
 */
#include "journeys/planning_journey.h"
#include "support/ui/pictures.h"

namespace tempi {
namespace {

constexpr auto kCells = kPlanningCells;
using sandbox::ShiftKind;

struct PlanningSelection : PlanningJourney {
    // Looks the workspace up by id in the company's own list and returns a reference to that
    // entry, so a change to its `rotationAnchorWeek` reaches the sandbox and not a copy. Throws
    // when no id matches.
    sandbox::Workspace& workspace() const {
        for (sandbox::Workspace& place : app.company().workspaces)
            if (place.id == app.company().workspaceOf(member()).id) return place;
        throw std::logic_error("no workspace");
    }

    /// Both weeks of the first agents alike, rest on every day, and the page reading them again.
    void restEverywhere(int agents) {
        for (int index = 0; index < agents; ++index)
            for (auto& week : member(index).rotation)
                for (sandbox::PlanCell& day : week) day.kind = ShiftKind::rest;
        // The loop changes the sandbox behind the page's back; without this read the page would
        // still work from the earlier plan.
        reload();
    }

    // A failed ASSERT leaves only this helper, not the test that called it; the failure is
    // recorded and the test goes on.
    void startSelecting() {
        app.tap(u"Sélection multiple");
        ASSERT_TRUE(app.waitFor(u"tempi-planning-bulk-toolbar"));
    }

    /// The cells of one write, as "agent:week:weekday:code".
    QStringList sentCells() const {
        QStringList cells;
        for (const Json& cell : app.lastParameters(kCells)["p_cells"].asArray())
            cells.append(QStringList{cell["agent_profile_id"].text(), QString::number(cell["week_no"].integer()),
                                     QString::number(cell["weekday"].integer()),
                                     QString::number(cell["shift_code"].integer())}
                             .join(u':'));
        // Sorted so that the order of the cells in the request does not matter; an expected list
        // must be sorted too before it is compared.
        cells.sort();
        return cells;
    }
};

TEST_F(PlanningSelection, ABulkShiftSendsExactlyItsWritesAndClearsThePickPicture) {
    restEverywhere(2);
    startSelecting();
    app.tap(cell(1));
    app.tap(cell(2));
    app.tap(cell(1, 1));
    EXPECT_EQ(app.requestCount(kCells), 0) << "picking days writes nothing";
    EXPECT_TRUE(app.shows(u"0 agent(s) · 3 case(s)"));
    EXPECT_EQ(app.find(cell(2)).label, u"Repos · sélectionné");
    takePictures(app, u"planning-selection"_s);

    app.tap(u"Jour");
    settle();
    ASSERT_EQ(app.requestCount(kCells), 1);
    // Rest on both weeks counts as mixed: each day of the shown week by day, its partner by night.
    const QString first = member().agentProfileId;
    const QString second = member(1).agentProfileId;
    const auto entry = [](const QString& agent, int week, int weekday, int code) {
        return u"%1:%2:%3:%4"_s.arg(agent).arg(week).arg(weekday).arg(code);
    };
    // Three picks make six cells. With week 1 shown, `otherWeek()` is 3 - 1 = 2, so the first
    // agent's day 1 gives "agent:1:1:1" for the day shift and "agent:2:1:2" for the night shift of
    // its partner.
    QStringList expected{entry(first, shownWeek(), 1, 1),  entry(first, otherWeek(), 1, 2),
                         entry(first, shownWeek(), 2, 1),  entry(first, otherWeek(), 2, 2),
                         entry(second, shownWeek(), 1, 1), entry(second, otherWeek(), 1, 2)};
    expected.sort();
    EXPECT_EQ(sentCells(), expected);
    EXPECT_EQ(planned(shownWeek(), 2), ShiftKind::day);
    EXPECT_EQ(planned(otherWeek(), 2), ShiftKind::night);
    // The label has lost its "· sélectionné" ending: a write that succeeds empties the pick, while
    // a refused one keeps it.
    EXPECT_EQ(app.find(cell(2)).label, u"Jour");
    EXPECT_TRUE(app.shows(u"0 agent(s)"));
}

TEST_F(PlanningSelection, EscapeLeavesMultipleSelectionFromTheToggleAndFromACell) {
    restEverywhere(1);
    startSelecting();
    app.press(Qt::Key_Escape);
    EXPECT_FALSE(app.shows(u"tempi-planning-bulk-toolbar"));
    EXPECT_TRUE(app.shows(u"Sélection multiple"));

    startSelecting();
    app.tap(cell(1));
    app.press(Qt::Key_Escape);
    EXPECT_FALSE(app.shows(u"tempi-planning-bulk-toolbar"));
    // The count covers the whole test, so the day picked before the second Escape was dropped
    // without a write.
    EXPECT_EQ(app.requestCount(kCells), 0);
}

TEST_F(PlanningSelection, ABulkAgentActionActsOnEverySelectedAgentInOneWrite) {
    // Three agents at rest, of which the middle one is never picked in the first round and serves
    // as the control.
    restEverywhere(3);
    startSelecting();
    app.tap(agentLabel(0));
    app.tap(agentLabel(2));
    EXPECT_TRUE(app.shows(u"2 agent(s)"));

    app.tap(u"tempi-planning-bulk-agents");
    ASSERT_TRUE(app.waitFor(u"Travail de jour"));
    app.tap(u"Travail de jour");
    settle();
    ASSERT_EQ(app.requestCount(kCells), 1);
    // 2 agents × 2 weeks × 7 days = 28 cells, in a single request.
    EXPECT_EQ(sentCells().size(), 28) << "both weeks of the two agents";
    for (int weekday = 1; weekday <= 7; ++weekday) {
        for (const int index : {0, 2}) {
            EXPECT_EQ(planned(shownWeek(), weekday, index), ShiftKind::day);
            EXPECT_EQ(planned(otherWeek(), weekday, index), ShiftKind::night);
        }
        EXPECT_EQ(planned(shownWeek(), weekday, 1), ShiftKind::rest) << "an agent left out stays as it was";
    }
    EXPECT_TRUE(app.shows(u"0 agent(s)"));

    // A week mode given in bulk rebuilds the second week from the first.
    app.tap(agentLabel(1));
    app.tap(u"tempi-planning-bulk-agents");
    ASSERT_TRUE(app.waitFor(u"Semaine fixe"));
    app.tap(u"Semaine fixe");
    settle();
    ASSERT_EQ(app.requestCount(kCells), 2);
    // `sentCells` reads the latest write only, here one week of the one agent: 7 cells rather than
    // the 14 of a whole cycle.
    EXPECT_EQ(sentCells().size(), 7);
}

TEST_F(PlanningSelection, WithOneWeekShownGroupedActionsActOnThatWeek) {
    // The page shows the second week of the cycle.
    if (shownWeek() == 1) workspace().rotationAnchorWeek = 3 - workspace().rotationAnchorWeek;
    ASSERT_EQ(shownWeek(), 2);
    restEverywhere(1);
    ASSERT_TRUE(app.waitFor(cell(1, 0, 2)));

    startSelecting();
    // This picks every agent, but only the first was put to rest, so the checks below stay with
    // that one.
    app.tap(u"Tous les agents");
    app.tap(u"tempi-planning-bulk-agents");
    ASSERT_TRUE(app.waitFor(u"Travail de nuit"));
    app.tap(u"Travail de nuit");
    settle();
    ASSERT_EQ(app.requestCount(kCells), 1);
    for (int weekday = 1; weekday <= 7; ++weekday) {
        EXPECT_EQ(planned(2, weekday), ShiftKind::night) << "the week shown works nights";
        EXPECT_EQ(planned(1, weekday), ShiftKind::day) << "the hidden one mirrors it";
    }
    EXPECT_EQ(app.find(cell(3, 0, 2)).label, u"Nuit");
}

TEST_F(PlanningSelection, ARefusedBulkWriteRollsBackOnlyItsOwnCells) {
    restEverywhere(1);
    // Outside multiple selection a click changes the day at once. This write must be through
    // before the fault is set, as it is the saved change that the later rollback has to leave
    // alone.
    app.tap(cell(6));
    settle();
    ASSERT_EQ(planned(shownWeek(), 6), ShiftKind::day);

    startSelecting();
    app.tap(cell(1));
    app.tap(cell(2));
    // The client sends a refused batch a second time, so the refusal has to outlast the first
    // answer.
    app.faults().fail(kCells, "P0001", "cell_not_editable").always();
    app.tap(u"Nuit");
    ASSERT_TRUE(app.waitFor(u"Certaines cases n’ont pas pu être enregistrées."));
    settle();
    EXPECT_EQ(app.find(cell(1)).label, u"Repos · sélectionné") << "the pick stays after a refusal";
    EXPECT_EQ(app.find(cell(6)).label, u"Jour");
    EXPECT_EQ(planned(shownWeek(), 1), ShiftKind::rest);
    app.faults().clear();
}

TEST_F(PlanningSelection, LeavingMultipleSelectionEmptiesThePickAndClicksChangeDaysAgain) {
    restEverywhere(1);
    startSelecting();
    app.tap(cell(3));
    app.tap(u"Quitter sélection");
    EXPECT_FALSE(app.shows(u"tempi-planning-bulk-toolbar"));
    EXPECT_EQ(app.find(cell(3)).label, u"Repos");

    app.tap(cell(3));
    settle();
    // One write in the whole test: neither the pick nor leaving the mode sent anything, only the
    // click after it.
    EXPECT_EQ(app.requestCount(kCells), 1);
    EXPECT_EQ(planned(shownWeek(), 3), ShiftKind::day);
}

TEST_F(PlanningSelection, TheBackendRefusesADayItClosedSinceThePageReadIt) {
    restEverywhere(1);
    // Index 3 is weekday 4, as days count from 1. The page is not reloaded, so it still offers the
    // day as open.
    member().rotation[size_t(shownWeek() - 1)][3].locked = true;
    app.tap(cell(4));
    settle();
    // The client tries a refused batch once more before it gives up.
    const int sent = app.requestCount(kCells);
    EXPECT_GE(sent, 1);
    ASSERT_TRUE(app.waitFor(u"Sauvegarde impossible."));
    EXPECT_EQ(planned(shownWeek(), 4), ShiftKind::rest);
    // A click carries the day and its partner in the other week in one batch, so both must be
    // unchanged.
    EXPECT_EQ(planned(otherWeek(), 4), ShiftKind::rest) << "nothing of the batch was written";
    EXPECT_EQ(app.find(cell(4)).label, u"Repos");

    // Read again, the day is marked as kept and takes no click.
    reload();
    app.tap(cell(4));
    settle();
    EXPECT_EQ(app.requestCount(kCells), sent);
}

// Days of two agents and a whole third agent are picked together, to show both kinds of pick in
// one picture.
TEST_F(PlanningSelection, Picture) {
    startSelecting();
    app.tap(cell(1));
    app.tap(cell(2, 1));
    app.tap(agentLabel(2));
    takePictures(app, u"planning-bulk-selection"_s);
}

} // namespace
} // namespace tempi
