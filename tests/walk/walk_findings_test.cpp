// What random walks found, each as the few steps that bring it about. The sanitizers are the check where the fault
// was a crash.
#include "support/app/driver.h"

namespace tempi {
namespace {

/// The month's table was left for the team's ranking while its late members were still being read one by one; the
/// reads went on reporting to the table that was gone.
TEST(WalkFindings, TheMonthlyTableCanBeLeftWhileItsMonthIsStillBeingRead) {
    Driver app;
    app.signInAs(Account::internalStaff);
    app.openSection(TempiUnifiedSection::performance);
    ASSERT_TRUE(app.waitFor(u"Tableau détaillé", 10s));
    // Every answer late, so that the reads of the month outlast the table.
    app.faults().delay(kAnyRequest, 4s).always();
    app.tap(u"Tableau détaillé");
    advance(1s);
    app.tap(u"Comparaison par équipe");
    advance(2min);
    EXPECT_TRUE(app.shows(u"tempi-team-performance-table"));
}

/// After a change of zone the overview reads each member's day anew, two at a time. With every answer late, though
/// within its limit, that outlasts the two minutes after which today, changed meanwhile, is evicted: the load that
/// the eviction overtook began again as a new one, without end, and its progress bar stayed.
TEST(WalkFindings, AnOverviewLoadThatEvictionsKeepOvertakingComesToAnEnd) {
    Driver app;
    app.signInAs(Account::teamManager);
    app.openSection(TempiUnifiedSection::overview);
    advance(30s);
    ASSERT_FALSE(app.shows(u"tempi-progress"));
    app.faults().delay("rpc_member_5min_range_snapshot_v1", 45s).always();
    app.tap(u"tempi-timezone-trigger");
    app.type(u"kolkata"_s);
    app.tap(u"tempi-timezone-option-Asia/Kolkata");
    advance(1min);
    ASSERT_TRUE(app.shows(u"tempi-progress"));
    // Given up after a few overtakings, it offers to try again.
    EXPECT_TRUE(advanceUntil([&] { return !app.shows(u"tempi-progress"); }, 15min));
    EXPECT_TRUE(app.shows(u"Réessayer le filtre appareil"));
}

/// The sandbox drew the id of a workspace that the walk creates afresh in each run, and the workspaces, in the order
/// of their ids, came in another order from run to run: the same seed then took another walk.
TEST(WalkFindings, AWorkspaceCreatedInTheSandboxHasTheSameIdInEveryRun) {
    const auto created = [] {
        resetWorld();
        Driver app({.link = u"/account"_s});
        app.signInAs(Account::owner);
        app.tap(u"Créer mon espace de travail");
        app.fill(u"workspace-name", u"Filiale"_s);
        app.tap(u"Créer cet espace");
        EXPECT_TRUE(app.waitFor(u"Filiale"));
        return app.company().workspaces.back().id;
    };
    const QString first = created();
    EXPECT_EQ(created(), first);
}

} // namespace
} // namespace tempi
