/*
 * Checks the planning page as an owner and a team manager see it, mostly by working out the
 * expected figures from the sandbox company and comparing them with what is on show. The
 * `Planning` fixture signs the owner in and widens the filters but leaves the page closed, so a
 * test can set a fault or a delay, or take a request count, before the first read; `open()` then
 * shows the page and waits for a row. Time moves through `advance`, which is how polls, tooltips
 * and late answers are brought about.
 */
#include "core/process_wide.h"
#include "domain/people/tempi_privacy.h"
#include "features/planning/tempi_schedule_status.h"
#include "sandbox/company/figures.h"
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

    // Only for tests that expect the first read to succeed at once; those that make it fail or
    // come late call `openSection` themselves.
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
        // Goes back to the first day of week 1, from which the 14 days are counted. For a Thursday
        // in week 2 the offset is 1 - 4 - 7 = -10: three days back to Monday, then one week more.
        const QDate cycleStart = day.addDays(1 - day.dayOfWeek() - 7 * (week - 1));
        int days = 0;
        for (const sandbox::Member& member : company.members) {
            // Leaves out members of other workspaces and those archived or inactive, so the sum
            // matches the rows that the page adds up.
            if (member.workspaceId != first.workspaceId || member.archived || !member.active) continue;
            for (int offset = 0; offset < 14; ++offset) {
                const auto shift = company.shiftOn(member, cycleStart.addDays(offset));
                // A day without a shift is tested first and adds 0; a day shift adds 1, a night or
                // a rest adds 0.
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
    // The second week comes from the backend: the latest matrix request must have asked for both.
    EXPECT_TRUE(app.lastParameters(kMatrix)["p_show_two_weeks"].asBool());
    EXPECT_TRUE(app.shows(QString::number(plannedDays())));
}

/// The days on show, by the label of their shift, as the cells of the page name them.
QMap<QString, int> shownDays(const Driver& app) {
    QMap<QString, int> days;
    for (const Sight& sight : app.onShow())
        if (sight.name.startsWith(u"tempi-planning-cell-")) ++days[sight.label];
    return days;
}

/// The footer's counts, by the label of their pill.
QMap<QString, int> footer(const Driver& app) {
    const QStringList texts = app.texts(u"tempi-planning-footer");
    QMap<QString, int> counts;
    // The texts alternate between label and count: "Jour", "12", "Nuit", "5" gives 12 for Jour and
    // 5 for Nuit. A last label without a count is passed over.
    for (int index = 0; index + 1 < texts.size(); index += 2) counts[texts[index]] = texts[index + 1].toInt();
    return counts;
}

TEST_F(Planning, TheFooterCountsTheDaysOfTheWeeksShownPicture) {
    open();
    // Both weeks come first because the page opens on one; the second pass then proves that the
    // footer follows the way back as well.
    for (const bool twoWeeks : {true, false}) {
        SCOPED_TRACE(twoWeeks ? "two weeks" : "the active week");
        app.tap(twoWeeks ? u"tempi-planning-two-weeks"_s : u"tempi-planning-active-week"_s);
        ASSERT_TRUE(app.waitFor(u"tempi-planning-row"));
        ASSERT_EQ(app.count(u"tempi-planning-heading"), twoWeeks ? 2 : 1);
        const QMap<QString, int> days = shownDays(app);
        // Each row holds seven days, so 3 rows must give 21 labels. Without this check, days
        // missing from view or under another label would make the counts below meaningless.
        ASSERT_EQ(days.value(u"Jour"_s) + days.value(u"Nuit"_s) + days.value(u"Repos"_s),
                  7 * app.count(u"tempi-planning-row"))
            << "every day of every row is on show";
        // Total is worked days only, day plus night, with rest counted apart. The maps are
        // compared whole, so a pill too many fails as well.
        EXPECT_EQ(footer(app), (QMap<QString, int>{{u"Jour"_s, days.value(u"Jour"_s)},
                                                   {u"Nuit"_s, days.value(u"Nuit"_s)},
                                                   {u"Total"_s, days.value(u"Jour"_s) + days.value(u"Nuit"_s)},
                                                   {u"Repos"_s, days.value(u"Repos"_s)}}));
    }
    app.wheel(app.bounds(u"tempi-planning-heading").center(), 40);
    takePictures(app, u"planning-footer"_s);
}

TEST_F(Planning, KeepsTheWeekModeAndTheTeamAcrossARestart) {
    open();
    app.tap(u"tempi-planning-two-weeks");
    ASSERT_TRUE(app.waitFor(u"Semaine 2"));
    const QString team = firstMember().teamId;
    app.tap(u"tempi-planning-team-"_s + team);
    ASSERT_TRUE(app.waitFor(u"tempi-planning-row"));

    app.restart();
    // Repeats the filter step of the fixture's constructor, so that the page opens on the whole
    // team again after the restart.
    wait(app.viewModel()->applyFilters({}, {}));
    open();
    EXPECT_TRUE(app.shows(u"Semaine 2"));
    EXPECT_TRUE(app.find(u"tempi-planning-team-"_s + team).bounds.isValid());
    EXPECT_TRUE(app.shows(firstMember().displayName()));
}

TEST_F(Planning, SaysWhenTheReadFailedAndRecoversOnRefresh) {
    // Set before the section opens, since opening it starts the read. The fault is not made
    // lasting, which lets the retry below succeed.
    app.faults().fail(kMatrix, "57014");
    app.openSection(TempiUnifiedSection::planning);
    ASSERT_TRUE(app.waitFor(u"tempi-planning-failed"));
    EXPECT_TRUE(app.shows(u"Actualisation du planning impossible."));
    // A failed read must not pass for a team without a plan.
    EXPECT_FALSE(app.shows(u"Aucun planning disponible."));

    app.tap(u"Réessayer");
    ASSERT_TRUE(app.waitFor(u"tempi-planning-row"));
    EXPECT_FALSE(app.shows(u"Actualisation du planning impossible."));
}

TEST_F(Planning, HidesNamesUnderMasking) {
    open();
    tempiSetPrivacyMaskingEnabled(true);
    ASSERT_TRUE(app.waitFor(u"Membre"));
    EXPECT_FALSE(app.shows(firstMember().displayName()));
    // Masking is switched by a free function and not through `app`, so the test turns it off again
    // itself.
    tempiSetPrivacyMaskingEnabled(false);
}

// Uses its own `Driver`, as the `Planning` fixture signs in as the owner.
TEST(PlanningRights, AManagerSeesNoEditControl) {
    Driver app;
    app.signInAs(Account::teamManager);
    app.openSection(TempiUnifiedSection::planning);
    // The controls are looked for only once a row is there; on a page still loading, their absence
    // would prove nothing.
    ASSERT_TRUE(app.waitFor(u"tempi-planning-row"));
    for (const auto control : {u"Horaires par défaut", u"Ancrage", u"Synchroniser Crewpod"})
        EXPECT_FALSE(app.shows(control));
}

TEST(PlanningRights, Picture) {
    Driver app;
    app.signInAs(Account::teamManager);
    app.openSection(TempiUnifiedSection::planning);
    ASSERT_TRUE(app.waitFor(u"tempi-planning-row"));
    takePictures(app, u"planning-read-only"_s);
}

TEST_F(Planning, PresenceFollowsTheSandboxWithinOnePoll) {
    open();
    // Counts afresh at each call, so the same lambda gives the expected number before and after
    // time has moved. A member without a sighting counts as a default `Sighting`.
    const auto onlineInSandbox = [&] {
        int online = 0;
        for (const sandbox::Member& member : app.company().members)
            if (member.workspaceId == firstMember().workspaceId && !member.archived)
                online +=
                    sightingOf(app.company(), member, sandbox::Platform::windows).value_or(sandbox::Sighting()).online;
        return online;
    };
    EXPECT_EQ(app.count(u"Agent en ligne"), onlineInSandbox());
    const int polls = app.requestCount("rpc_get_agent_profiles");

    // Some members have gone home or come in meanwhile.
    advance(40min);
    // One whole period more, so that at least one poll falls after the 40 minutes and the page has
    // caught up with the sandbox.
    advance(kTempiSchedulePresencePeriod);
    EXPECT_GT(app.requestCount("rpc_get_agent_profiles"), polls);
    EXPECT_EQ(app.count(u"Agent en ligne"), onlineInSandbox());
}

TEST_F(Planning, PollsOnlyWhileItIsShown) {
    open();
    constexpr auto kProfiles = "rpc_get_agent_profiles";
    app.openSection(TempiUnifiedSection::overview);
    // Taken after leaving the page, so the reads made while it was open are not counted.
    const int polls = app.requestCount(kProfiles);
    advance(4 * kTempiSchedulePresencePeriod);
    EXPECT_EQ(app.requestCount(kProfiles), polls);

    app.openSection(TempiUnifiedSection::planning);
    advance(1s);
    // Coming back reads once, without waiting for the next period and without making up for the
    // four that were missed.
    EXPECT_EQ(app.requestCount(kProfiles), polls + 1);
}

TEST_F(Planning, MarksPastDaysAgainstTheirSummaries) {
    // Adds up both summary procedures, so the test holds whichever of the two the app calls.
    const auto summaryReads = [&] {
        return app.requestCount("rpc_daily_user_summary_range_15r") +
               app.requestCount("rpc_daily_user_summary_range_08b");
    };
    const int before = summaryReads();
    open();
    ASSERT_TRUE(app.waitFor(u"tempi-planning-history-complete"));
    // A single range read covers the past days on show, not one read for each day.
    EXPECT_EQ(summaryReads(), before + 1);

    app.moveTo(app.bounds(u"tempi-planning-history-complete").center());
    // Gives the tooltip time to appear under the resting pointer.
    advance(1s);
    const QString tooltip = app.texts(u"tempi-tooltip").join(u'\n');
    EXPECT_TRUE(tooltip.contains(u"Statut : Présence complète")) << tooltip.toStdString();
    EXPECT_TRUE(tooltip.contains(u"Historique du "));
    EXPECT_TRUE(tooltip.contains(u"Arrivée : "));
    EXPECT_TRUE(tooltip.endsWith(u"Cliquer pour changer"));

    // The mark is part of its day: a click on it changes the day.
    constexpr auto kCells = "rpc_upsert_team_schedule_cells_v16u";
    app.tap(u"tempi-planning-history-complete");
    advance(3s);
    EXPECT_EQ(app.requestCount(kCells), 1);
}

TEST_F(Planning, ThePeoplePickerFiltersAndOrders) {
    open();
    // With one week shown there is one row for each agent, so this is also the total that the
    // filter button names, as in "1/%1".
    const int all = app.count(u"tempi-planning-row");
    app.tap(u"planning-people-filter");
    ASSERT_TRUE(app.waitFor(u"Personnes du planning"));
    // Each row leads with its box, then the member's avatar, then the name.
    const QString row = u"planning-person-"_s + firstMember().agentProfileId;
    const QList<Sight> named = app.withinReach();
    const auto name =
        std::ranges::find_if(named, [&](const Sight& sight) { return sight.text == firstMember().displayName(); });
    ASSERT_NE(name, named.end());
    EXPECT_GE(name->bounds.left() - app.bounds(row).left(), 60);
    // The list is longer than the dialog, and its bar lies beside the fields that it scrolls.
    const auto bars = app.scrollBars(Qt::Vertical);
    const QRect search = app.bounds(u"planning-people-search");
    const QRect order = app.bounds(u"planning-people-order");
    // One matching bar is enough, as other vertical bars may be on show. If the search field ends
    // at x = 500, the bar has to start between 501 and 529.
    EXPECT_TRUE(std::ranges::any_of(
        bars, [&](const QRect& bar) { return bar.left() > search.right() && bar.left() < search.right() + 30; }));
    for (const QRect& bar : bars) EXPECT_FALSE(bar.intersects(search) || bar.intersects(order)) << bar.left();
    app.tap(u"Tout désélectionner");
    // With everyone deselected first, this tap leaves exactly one person chosen, hence "1/%1"
    // below.
    app.tap(u"planning-person-"_s + firstMember().agentProfileId);
    app.tap(u"Appliquer");
    ASSERT_TRUE(app.waitFor(u"Personnes · 1/%1"_s.arg(all)));
    EXPECT_EQ(app.count(u"tempi-planning-row"), 1);
    EXPECT_TRUE(app.shows(firstMember().displayName()));

    app.tap(u"planning-people-filter");
    app.tap(u"Tout sélectionner");
    app.tap(u"planning-people-order");
    app.tap(u"Nom : Z → A");
    app.tap(u"Appliquer");
    ASSERT_TRUE(app.waitFor(u"Personnes · %1/%1"_s.arg(all)));
    QList<int> tops;
    QStringList names;
    for (const sandbox::Member& member : app.company().members)
        if (member.workspaceId == firstMember().workspaceId && !member.archived) names.append(member.displayName());
    std::ranges::sort(names, std::greater());
    // The names run from Z to A, so their top edges must grow down the page: the first name in the
    // list has the smallest value.
    for (const QString& name : names) tops.append(app.bounds(name).top());
    EXPECT_TRUE(std::ranges::is_sorted(tops));
}

TEST_F(Planning, NeverShowsAnAnswerThatCameTooLate) {
    app.faults().delay(kMatrix, 3s);
    // `open()` would wait for the delayed answer; here the switch to two weeks has to happen while
    // the one-week answer is still on its way.
    app.openSection(TempiUnifiedSection::planning);
    app.tap(u"tempi-planning-two-weeks");
    // Longer than the 3 s delay, so the late answers have arrived before the page is checked.
    advance(5s);
    ASSERT_TRUE(app.waitFor(u"tempi-planning-row"));
    // Two headings mean that the one-week answer did not replace the later choice; nor may the
    // overtaken read be reported as a failure.
    EXPECT_EQ(app.count(u"tempi-planning-heading"), 2);
    EXPECT_FALSE(app.shows(u"Actualisation du planning impossible."));
}

TEST_F(Planning, Picture) {
    open();
    takePictures(app, u"planning-one-week"_s);
    app.tap(u"tempi-planning-two-weeks");
    ASSERT_TRUE(app.waitFor(u"Semaine 2"));
    takePictures(app, u"planning-two-weeks"_s);
    // Back to one week before the day status and the people dialog are pictured.
    app.tap(u"tempi-planning-active-week");

    app.moveTo(app.bounds(u"tempi-planning-history-complete").center());
    advance(1s);
    takePictures(app, u"planning-day-status"_s);
    app.tap(u"planning-people-filter");
    ASSERT_TRUE(app.waitFor(u"Personnes du planning"));
    takePictures(app, u"planning-people"_s);
}

} // namespace
} // namespace tempi
