/*
 * Drives the app as a read-only reviewer and checks what that account sees, what its choices
 * request and what remains once its access or its data goes. The fixture signs in before each test
 * and waits for the performance page. The tests then act through the driver and compare the texts
 * on screen with fixed wording, with the parameters of the last snapshot request or with the
 * sandbox's company. The sandbox's state is changed in place, so a test that alters the snapshot's
 * sections has to make the page read again before it looks.
 */
#include "domain/format/tempi_formatters.h"
#include "sandbox/procedures/product_access.h"
#include "support/app/driver.h"

namespace tempi {
namespace {

constexpr const char* kSnapshot = "rpc_reviewer_workspace_snapshot_v1";

struct Reviewer : testing::Test {
    void SetUp() override {
        app.signInAs(Account::reviewer);
        ASSERT_TRUE(app.waitFor(u"Performance de l’équipe"));
    }

    // Gives the parameters of the latest snapshot request only, so a test that compares two
    // requests must keep the first value before it taps, and wait for the page in between.
    Json asked() const { return app.lastParameters(kSnapshot); }

    Driver app;
};

TEST_F(Reviewer, ReadsPerformanceAndPlanningPicture) {
    EXPECT_TRUE(app.shows(u"Accès reviewer — lecture seule"));
    EXPECT_TRUE(app.shows(u"Temps productif"));
    EXPECT_TRUE(app.shows(u"Toute l’équipe"));
    // Notes and dates read as on the other pages: "13,00", "30/11/2026".
    const QStringList cells = app.texts(u"tempi-reviewer-metrics");
    // The pattern has to fit a whole cell: "13,00" fits \d+,\d\d, while a longer text that merely
    // contains it does not.
    const auto any = [&](const char* pattern) {
        const QRegularExpression shape(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern)));
        return std::ranges::any_of(cells, [&](const QString& cell) { return shape.match(cell).hasMatch(); });
    };
    EXPECT_TRUE(any(R"(\d+,\d\d)"));
    EXPECT_TRUE(any(R"(\d\d/\d\d/\d{4})"));
    // The anchoring wraps the whole pattern in a group, so it holds for both alternatives: neither
    // "13.00" nor "2026-11-30" may stand as a cell.
    EXPECT_FALSE(any(R"(\d+\.\d\d|\d{4}-\d\d-\d\d)"));
    takePictures(app, u"reviewer-performance"_s);

    app.openSection(TempiUnifiedSection::planning);
    ASSERT_TRUE(app.waitFor(u"Planning — consultation sur 14 jours"));
    EXPECT_TRUE(app.shows(u"Pause (min)"));
    // Times of day read as on the planning, without their seconds: "08:00".
    const QStringList planned = app.texts(u"tempi-reviewer-planning");
    const QRegularExpression clock(uR"(^\d\d:\d\d$)"_s), withSeconds(uR"(^\d\d:\d\d:\d\d$)"_s);
    EXPECT_TRUE(std::ranges::any_of(planned, [&](const QString& cell) { return clock.match(cell).hasMatch(); }));
    EXPECT_FALSE(std::ranges::any_of(planned, [&](const QString& cell) { return withSeconds.match(cell).hasMatch(); }));
    // Beside the sidebar, a window of 1024 shows every column.
    app.resize({1024, 700});
    // The column's right edge may lie at 1008 at most, which leaves 16 pixels free before the
    // window's edge.
    EXPECT_LE(app.bounds(u"Prévu (min)").right(), 1024 - 16);
    // Back to the default size first, so that the picture below is not taken in the narrow window.
    app.resize(WindowDriver::kDefaultSize);
    EXPECT_TRUE(app.address().contains(u"section=planning"));
    takePictures(app, u"reviewer-planning"_s);

    app.openSection(TempiUnifiedSection::exports);
    EXPECT_TRUE(app.waitFor(u"Rapport mensuel — consultation"));
}

TEST_F(Reviewer, ChangesPersonMonthAndDateWithoutWriting) {
    // Kept as text before the first tap, because asked() will answer for the newer request
    // afterwards.
    const QString month = asked()["p_month"].text();
    app.tap(u"Mois suivant");
    ASSERT_TRUE(app.waitFor(u"Temps productif"));
    EXPECT_NE(asked()["p_month"].text(), month);
    app.tap(u"Mois précédent");
    ASSERT_TRUE(app.waitFor(u"Temps productif"));
    EXPECT_EQ(asked()["p_month"].text(), month);

    app.tap(u"tempi-reviewer-person");
    const QString someone = app.company().members.front().displayName();
    app.tap(someone);
    ASSERT_TRUE(app.waitFor(u"Temps productif"));
    // The request names the member in an array, so choosing one person sends a list of one id.
    EXPECT_EQ(asked()["p_agent_profile_ids"], Json(JsonArray{app.company().members.front().agentProfileId}));

    const QDate from = QDate::fromString(asked()["p_planning_for_date"].text(), u"yyyy-MM-dd");
    const QDate shownMonth = QDate::fromString(asked()["p_month"].text(), u"yyyy-MM-dd");
    EXPECT_TRUE(app.shows(u"Mois : "_s + shownMonth.toString(u"MM/yyyy")));
    app.tap(u"Planning : "_s + from.toString(u"dd/MM/yyyy"));
    // Picks a neighbouring day in the same month, so the calendar need not be turned: the 19th
    // gives the 20th, the 20th gives the 19th, and the 31st gives the 30th.
    app.tap(u"tempi-day-"_s + from.addDays(from.day() < 20 ? 1 : -1).toString(u"yyyy-MM-dd"));
    ASSERT_TRUE(app.waitFor(u"Temps productif"));
    EXPECT_NE(asked()["p_planning_for_date"].text(), from.toString(u"yyyy-MM-dd"));

    // Goes through the requests of the whole test, sign-in included, and looks for a writing verb
    // anywhere in each name.
    for (const auto& request : app.sandbox().requests())
        EXPECT_FALSE(request.name.contains(u"upsert") || request.name.contains(u"save") ||
                     request.name.contains(u"delete"))
            << request.name.toStdString();
}

// The reviewer reads the same company as the owners: a member's planned time is the sum of their days' planned work,
// and a Saturday worker's Saturdays are planned.
TEST_F(Reviewer, SeesTheMonthAndThePlanningOfTheCompany) {
    // Takes the first member of this workspace whose Saturday, index 5 of a week that starts at 0,
    // is a day shift in both weeks of the rotation. The Saturdays of the month are then planned
    // whichever week they fall in.
    const sandbox::Company& company = app.company();
    const sandbox::Member* worker = nullptr;
    for (const sandbox::Member& each : company.members)
        if (!worker && each.workspaceId == app.workspaceId() && each.rotation[0][5].kind == sandbox::ShiftKind::day &&
            each.rotation[1][5].kind == sandbox::ShiftKind::day)
            worker = &each;
    // Everything below dereferences the pointer, so the test has to end here when no member fits.
    ASSERT_TRUE(worker);
    app.tap(u"tempi-reviewer-person");
    app.tap(worker->displayName());
    ASSERT_TRUE(app.waitFor(u"Temps productif"));

    const QString zone = company.workspaceOf(*worker).timezone;
    const QDate from = QDate::fromString(asked()["p_planning_for_date"].text(), u"yyyy-MM-dd");
    // The month is that of the planning date asked for. Each day is turned into a span in the
    // workspace's own time zone before its planned seconds are added, and the sum must appear as a
    // whole cell in the page's duration format.
    qint64 planned = 0;
    for (const QDate day : DateRange::monthOf(from).days())
        planned += company.plannedSeconds(*worker, sandbox::spanOf(day, zone));
    EXPECT_TRUE(app.texts(u"tempi-reviewer-metrics").contains(tempiFormatDuration(planned)));

    app.openSection(TempiUnifiedSection::planning);
    ASSERT_TRUE(app.waitFor(u"Planning — consultation sur 14 jours"));
    // The days below the window's edge come a frame after those in sight.
    advance(1s);
    qsizetype rests = 0;
    // Each day without a shift adds one. With 4 such days among the 14, the table must hold "Sans
    // plage horaire" 4 times and "Jour" 10 times.
    for (int offset = 0; offset < 14; ++offset) rests += !company.shiftOn(*worker, from.addDays(offset));
    const QStringList planning = app.texts(u"tempi-reviewer-planning");
    EXPECT_EQ(planning.count(u"Sans plage horaire"), rests);
    EXPECT_EQ(planning.count(u"Jour"), 14 - rests);
    takePictures(app, u"reviewer-member"_s);
}

/// A grant that ends between two checks of the access.
struct EndingGrant : Reviewer {
    // A fixture's constructor runs before SetUp, so the 45 seconds are already running when the
    // reviewer signs in.
    EndingGrant() { app.sandbox().state<sandbox::ReviewerGrantState>().validUntil = now() + 45s; }
};

// The access check ends the grant as the workspace's own timer does; either way no figure stays on screen.
TEST_F(EndingGrant, ShutsTheReviewerOut) {
    EXPECT_TRUE(app.waitFor(u"Accès refusé"));
    EXPECT_FALSE(app.shows(u"Temps productif"));
    EXPECT_FALSE(app.shows(u"Accès reviewer — lecture seule"));
}

TEST_F(Reviewer, IsShutOutWhenTheGrantIsWithdrawn) {
    // Changed after the page has loaded, so the first figures were shown under the former revision
    // and it is the refresh that meets the new one.
    app.sandbox().state<sandbox::ReviewerGrantState>().contextRevision = QString(64, u'b');
    app.tap(u"Actualiser les données en lecture");
    EXPECT_TRUE(app.waitFor(u"Les données en lecture sont indisponibles. Aucune donnée précédente n’est conservée."));
    EXPECT_FALSE(app.shows(u"Temps productif"));
}

TEST_F(Reviewer, SaysWhenTheFiguresAreStaleMissingOrEmptyPicture) {
    // Has to be a reference: the assignments below must reach the state that the sandbox answers
    // from, not a copy.
    auto& sections = app.sandbox().state<sandbox::ReviewerSnapshotState>();
    // Goes back to the performance section first, since the caller may have left the app on the
    // planning. It waits for the title alone, which is expected whatever state the figures are in.
    const auto reread = [&] {
        app.openSection(TempiUnifiedSection::performance);
        app.tap(u"Actualiser les données en lecture");
        EXPECT_TRUE(app.waitFor(u"Performance de l’équipe"));
    };
    sections.performance = u"stale"_s;
    sections.planning = u"unavailable"_s;
    reread();
    EXPECT_TRUE(
        app.waitFor(u"Les données calculées ne sont plus à jour. Aucun recalcul n’est déclenché par cet accès."));
    EXPECT_FALSE(app.shows(u"Temps productif"));
    app.openSection(TempiUnifiedSection::planning);
    EXPECT_TRUE(app.waitFor(u"Données indisponibles pour cette période."));
    EXPECT_FALSE(app.shows(u"Pause (min)"));
    takePictures(app, u"reviewer-planning-unavailable"_s);

    // Nobody in the grant: both sections are ready, and empty.
    sections.performance = sections.planning = u"ready"_s;
    sections.withPeople = false;
    reread();
    EXPECT_TRUE(app.waitFor(u"Aucune donnée disponible sur ce mois."));
    EXPECT_FALSE(app.shows(u"Temps productif"));
    app.openSection(TempiUnifiedSection::planning);
    EXPECT_TRUE(app.waitFor(u"Aucune plage disponible sur cette période."));

    // People are put back so that the message below comes from the unknown state and not from an
    // empty grant.
    sections.withPeople = true;
    sections.performance = u"unknown"_s;
    reread();
    EXPECT_TRUE(app.waitFor(u"Le calcul ne peut pas être confirmé pour cette période."));
}

TEST_F(Reviewer, ARouteOutsideTheGrantShowsNothing) {
    app.navigate(u"/reports?team_id=t"_s);
    EXPECT_TRUE(app.waitFor(u"Cette sélection ne fait pas partie de votre accès en lecture."));
    // No retry is offered, as the same route would ask for the same selection.
    EXPECT_FALSE(app.shows(u"Réessayer"));
}

} // namespace
} // namespace tempi
