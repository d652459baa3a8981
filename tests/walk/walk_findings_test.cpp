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

} // namespace
} // namespace tempi
