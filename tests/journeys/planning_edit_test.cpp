#include "sandbox/company/figures.h"
#include "support/app/driver.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {
namespace {

constexpr auto kCells = "rpc_upsert_team_schedule_cells_v16u";
using sandbox::ShiftKind;

struct PlanningEdit : testing::Test {
    PlanningEdit() {
        app.signInAs(Account::owner);
        wait(app.viewModel()->applyFilters({}, {}));
        app.openSection(TempiUnifiedSection::planning);
        EXPECT_TRUE(app.waitFor(u"tempi-planning-row"));
    }

    sandbox::Member& member() const { return app.company().members.front(); }

    /// The week the page shows alone: the one of today's date.
    int shownWeek() const {
        return app.company().workspaceOf(member()).weekNumber(app.viewModel()->activeRange().start);
    }

    QString cell(int weekday, int week = 0) const {
        return u"tempi-planning-cell-%1-%2-%3"_s.arg(member().agentProfileId)
            .arg(week ? week : shownWeek())
            .arg(weekday);
    }

    ShiftKind planned(int week, int weekday) const {
        return member().rotation[size_t(week - 1)][size_t(weekday - 1)].kind;
    }

    void setPlan(int week, int weekday, ShiftKind kind) {
        member().rotation[size_t(week - 1)][size_t(weekday - 1)].kind = kind;
    }

    /// Past the double-click interval and every write that follows.
    void settle() { advance(3s); }

    int otherWeek() const { return shownWeek() == 1 ? 2 : 1; }

    Driver app;
};

TEST_F(PlanningEdit, AClickTurnsARestIntoADayAndTheOtherWeekFollowsTheLinkMode) {
    // A mixed agent: the other week mirrors the shown one, day for night.
    for (int weekday = 1; weekday <= 7; ++weekday) {
        const bool rest = weekday == 2 || weekday == 7;
        setPlan(shownWeek(), weekday, rest ? ShiftKind::rest : ShiftKind::day);
        setPlan(otherWeek(), weekday, rest ? ShiftKind::rest : ShiftKind::night);
    }
    app.tap(u"tempi-planning-refresh");
    settle();

    app.tap(cell(2));
    EXPECT_EQ(app.requestCount(kCells), 0) << "a tap waits for a possible second click";
    settle();
    ASSERT_EQ(app.requestCount(kCells), 1);
    const JsonArray sent = app.lastParameters(kCells)["p_cells"].asArray();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(planned(shownWeek(), 2), ShiftKind::day);
    EXPECT_EQ(planned(otherWeek(), 2), ShiftKind::night);
    EXPECT_EQ(app.find(cell(2)).label, u"Jour");
}

TEST_F(PlanningEdit, ADoubleClickSetsRestWithOneWrite) {
    setPlan(shownWeek(), 3, ShiftKind::day);
    setPlan(otherWeek(), 3, ShiftKind::day);
    app.tap(u"tempi-planning-refresh");
    settle();

    app.tap(cell(3));
    app.tap(cell(3));
    settle();
    EXPECT_EQ(app.requestCount(kCells), 1);
    EXPECT_EQ(planned(shownWeek(), 3), ShiftKind::rest);
    EXPECT_EQ(planned(otherWeek(), 3), ShiftKind::rest);
    EXPECT_EQ(app.find(cell(3)).label, u"Repos");
}

TEST_F(PlanningEdit, DayNightDayDuringASlowSaveEndsOnDay) {
    setPlan(shownWeek(), 4, ShiftKind::rest);
    app.tap(u"tempi-planning-refresh");
    settle();

    app.faults().delay(kCells, 5s).times(3);
    for (int click = 0; click < 3; ++click) {
        app.tap(cell(4));
        advance(1s);
    }
    EXPECT_EQ(app.find(cell(4)).label, u"Jour");
    advance(30s);
    EXPECT_EQ(app.requestCount(kCells), 3);
    EXPECT_EQ(planned(shownWeek(), 4), ShiftKind::day);
    EXPECT_EQ(app.find(cell(4)).label, u"Jour");
    EXPECT_FALSE(app.shows(u"Sauvegarde impossible."));
}

TEST_F(PlanningEdit, ARefusedWriteRollsBackItsCellWithItsMessage) {
    setPlan(shownWeek(), 5, ShiftKind::rest);
    setPlan(shownWeek(), 6, ShiftKind::rest);
    app.tap(u"tempi-planning-refresh");
    settle();

    app.tap(cell(6));
    settle();
    app.faults().fail(kCells, "P0001", "stale_revision").always();
    app.tap(cell(5));
    settle();
    ASSERT_TRUE(app.waitFor(u"Sauvegarde impossible."));
    EXPECT_EQ(app.find(cell(5)).label, u"Repos");
    EXPECT_EQ(app.find(cell(6)).label, u"Jour");
    EXPECT_EQ(planned(shownWeek(), 5), ShiftKind::rest);
    app.faults().clear();
}

TEST_F(PlanningEdit, TheCellMenuSetsOneDayAndAnAgentAction) {
    setPlan(shownWeek(), 1, ShiftKind::rest);
    app.tap(u"tempi-planning-refresh");
    settle();

    app.secondaryTap(cell(1));
    ASSERT_TRUE(app.waitFor(u"Horaires de nuit"));
    app.tap(u"Horaires de nuit");
    settle();
    EXPECT_EQ(planned(shownWeek(), 1), ShiftKind::night);

    app.secondaryTap(cell(1));
    ASSERT_TRUE(app.waitFor(u"Autoriser heures sup."));
    app.tap(u"Autoriser heures sup.");
    settle();
    EXPECT_TRUE(app.lastParameters("rpc_set_overtime_policy_16n")["p_enabled"].asBool());
    EXPECT_TRUE(app.shows(u"HS"));
}

TEST_F(PlanningEdit, ADragFillsTheRectangleWithThePressedShift) {
    setPlan(shownWeek(), 1, ShiftKind::night);
    app.tap(u"tempi-planning-refresh");
    settle();

    // From Monday of the first agent's row to Wednesday of the row under it.
    const QPoint from = app.bounds(cell(1)).center();
    const QPoint to(app.bounds(cell(3)).center().x(), from.y() + app.bounds(u"tempi-planning-row").height());
    app.drag(from, to);
    settle();
    ASSERT_EQ(app.requestCount(kCells), 1);
    // Three days of two agents, each with its linked day of the other week.
    EXPECT_EQ(app.lastParameters(kCells)["p_cells"].asArray().size(), 12);
    for (int weekday = 1; weekday <= 3; ++weekday) EXPECT_EQ(planned(shownWeek(), weekday), ShiftKind::night);
    EXPECT_EQ(app.find(cell(2)).label, u"Nuit");
}

} // namespace
} // namespace tempi
