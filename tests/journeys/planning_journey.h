// The planning page of the demo company's owner, opened on every team, with the sandbox's plan of its first members
// at hand: the common start of the planning journeys.
#pragma once

#include "sandbox/company/figures.h"
#include "support/app/driver.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

inline constexpr auto kPlanningCells = "rpc_upsert_team_schedule_cells_v16u";

struct PlanningJourney : testing::Test {
    PlanningJourney() {
        app.signInAs(Account::owner);
        wait(app.viewModel()->applyFilters({}, {}));
        app.openSection(TempiUnifiedSection::planning);
        EXPECT_TRUE(app.waitFor(u"tempi-planning-row"));
    }

    sandbox::Member& member(int index = 0) const { return app.company().members[size_t(index)]; }

    /// The week the page shows alone: the one of today's date.
    int shownWeek() const {
        return app.company().workspaceOf(member()).weekNumber(app.viewModel()->activeRange().start);
    }
    int otherWeek() const { return 3 - shownWeek(); }

    /// A day of an agent's row, in the shown week unless another is named.
    QString cell(int weekday, int index = 0, int week = 0) const {
        return u"tempi-planning-cell-%1-%2-%3"_s.arg(member(index).agentProfileId)
            .arg(week ? week : shownWeek())
            .arg(weekday);
    }
    QString agentLabel(int index = 0) const { return u"tempi-planning-agent-"_s + member(index).agentProfileId; }

    sandbox::ShiftKind planned(int week, int weekday, int index = 0) const {
        return member(index).rotation[size_t(week - 1)][size_t(weekday - 1)].kind;
    }
    void setPlan(int week, int weekday, sandbox::ShiftKind kind, int index = 0) {
        member(index).rotation[size_t(week - 1)][size_t(weekday - 1)].kind = kind;
    }

    /// Past the double-click interval and every write that follows.
    void settle() { advance(3s); }

    /// Opens the menu of `target` and chooses `entry` in it; false when the menu does not offer it.
    bool choose(const QString& target, QStringView entry) {
        app.secondaryTap(target);
        if (!app.waitFor(entry)) return false;
        app.tap(entry);
        return true;
    }

    /// Opens the hours of the agent of `target` from its menu; false when the dialog does not come.
    bool openAgentHours(const QString& target) {
        return choose(target, u"Horaires et pause agent") && app.waitFor(u"tempi-agent-hours-dialog");
    }

    /// From the menu of `target`, the agent's days made to start at `dayStart`, and sent; false when the dialog does
    /// not come.
    bool sendAgentHours(const QString& target, const QString& dayStart) {
        if (!openAgentHours(target)) return false;
        app.fill(u"tempi-hours-day-start", dayStart);
        app.tap(u"tempi-hours-save");
        return true;
    }

    /// From the open `dialog`, its write sent by `send` while the answer of `procedure` is late, then Escape pressed:
    /// whether the dialog stays open.
    bool holdsWhileSending(const char* procedure, QStringView send, QStringView dialog) {
        app.faults().delay(procedure, 5s);
        app.tap(send);
        app.press(Qt::Key_Escape);
        advance(1s);
        return app.shows(dialog);
    }

    /// The page reads the sandbox's plan again.
    void reload() {
        app.tap(u"tempi-planning-refresh");
        settle();
    }

    Driver app;
};

} // namespace tempi
