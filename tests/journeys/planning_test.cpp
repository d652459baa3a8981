#include "core/process_wide.h"
#include "domain/people/tempi_privacy.h"
#include "support/app/driver.h"
#include "support/ui/pictures.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {
namespace {

constexpr auto kMatrix = "rpc_get_team_schedule_matrix";

struct Planning : testing::Test {
    Planning() {
        app.signInAs(Account::owner);
        // An owner starts on their own activity; the planning of the whole team is the case to see.
        wait(app.viewModel()->applyFilters({}, {}));
    }

    void open() {
        app.openSection(TempiUnifiedSection::planning);
        ASSERT_TRUE(app.waitFor(u"tempi-planning-row"));
    }

    const sandbox::Member& firstMember() const { return app.company().members.front(); }

    /// The day shifts of the whole cycle, as the sandbox plans them for the first workspace's members.
    int plannedDays() const {
        const QDate day = app.viewModel()->activeRange().start;
        const auto& company = app.company();
        const sandbox::Member& first = firstMember();
        const int week = company.workspaceOf(first).weekNumber(day);
        const QDate cycleStart = day.addDays(1 - day.dayOfWeek() - 7 * (week - 1));
        int days = 0;
        for (const sandbox::Member& member : company.members) {
            if (member.workspaceId != first.workspaceId || member.archived || !member.active) continue;
            for (int offset = 0; offset < 14; ++offset) {
                const auto shift = company.shiftOn(member, cycleStart.addDays(offset));
                days += shift && shift->kind == sandbox::ShiftKind::day;
            }
        }
        return days;
    }

    Driver app;
};

TEST_F(Planning, ShowsTheActiveWeekThenBothWithTheSandboxsTotals) {
    open();
    EXPECT_TRUE(app.shows(firstMember().displayName()));
    EXPECT_FALSE(app.shows(u"Cette section n’est pas encore disponible."));
    EXPECT_EQ(app.count(u"tempi-planning-heading"), 1);

    app.tap(u"tempi-planning-two-weeks");
    ASSERT_TRUE(app.waitFor(u"Semaine 2"));
    EXPECT_TRUE(app.shows(u"Semaine 1"));
    EXPECT_EQ(app.count(u"tempi-planning-heading"), 2);
    EXPECT_TRUE(app.lastParameters(kMatrix)["p_show_two_weeks"].asBool());
    EXPECT_TRUE(app.shows(QString::number(plannedDays())));
}

TEST_F(Planning, KeepsTheWeekModeAndTheTeamAcrossARestart) {
    open();
    app.tap(u"tempi-planning-two-weeks");
    ASSERT_TRUE(app.waitFor(u"Semaine 2"));
    const QString team = firstMember().teamId;
    app.tap(u"tempi-planning-team-"_s + team);
    ASSERT_TRUE(app.waitFor(u"tempi-planning-row"));

    app.restart();
    wait(app.viewModel()->applyFilters({}, {}));
    open();
    EXPECT_TRUE(app.shows(u"Semaine 2"));
    EXPECT_TRUE(app.find(u"tempi-planning-team-"_s + team).bounds.isValid());
    EXPECT_TRUE(app.shows(firstMember().displayName()));
}

TEST_F(Planning, SaysWhenTheReadFailedAndRecoversOnRefresh) {
    app.faults().fail(kMatrix, "57014");
    app.openSection(TempiUnifiedSection::planning);
    ASSERT_TRUE(app.waitFor(u"Actualisation du planning impossible."));
    EXPECT_TRUE(app.shows(u"Aucun planning disponible."));

    app.tap(u"tempi-planning-refresh");
    ASSERT_TRUE(app.waitFor(u"tempi-planning-row"));
    EXPECT_FALSE(app.shows(u"Actualisation du planning impossible."));
}

TEST_F(Planning, HidesNamesUnderMasking) {
    open();
    tempiSetPrivacyMaskingEnabled(true);
    ASSERT_TRUE(app.waitFor(u"Membre"));
    EXPECT_FALSE(app.shows(firstMember().displayName()));
    tempiSetPrivacyMaskingEnabled(false);
}

TEST(PlanningRights, AManagerSeesNoEditControl) {
    Driver app;
    app.signInAs(Account::teamManager);
    app.openSection(TempiUnifiedSection::planning);
    ASSERT_TRUE(app.waitFor(u"tempi-planning-row"));
    for (const auto control : {u"Horaires par défaut", u"Ancrage", u"Synchroniser Crewpod"})
        EXPECT_FALSE(app.shows(control));
}

TEST_F(Planning, Picture) {
    open();
    takePictures(app, u"planning-one-week"_s);
    app.tap(u"tempi-planning-two-weeks");
    ASSERT_TRUE(app.waitFor(u"Semaine 2"));
    takePictures(app, u"planning-two-weeks"_s);
}

} // namespace
} // namespace tempi
