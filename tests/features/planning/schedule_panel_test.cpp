/*
 * Drives the team schedule panel against a sandbox API. A test spoils or delays an answer, shows
 * the panel in a window, moves the clock with advance and looks for texts and element names. The
 * fixture's cache outlives the pages: showing an empty View and then the panel again gives a new
 * page over weeks already read, while clearing the cache in between leaves it nothing to start
 * from. The count of matrix calls tells whether the weeks were read again.
 */
#include "core/process_wide.h"
#include "data/api/tempi_team_schedule_api.h"
#include "domain/people/tempi_privacy.h"
#include "domain/zones/tempi_timezones.h"
#include "features/planning/tempi_schedule_grid.h"
#include "features/planning/tempi_team_schedule_panel.h"
#include "support/data/test_api.h"
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"
#include "viewmodel/tempi_schedule_selection.h"

namespace tempi {
namespace {

// The call that reads the weeks. Its count includes reads that fail, so a failed refresh and the
// quiet read after it add two.
constexpr auto kMatrix = "rpc_get_team_schedule_matrix";

/// The panel alone on the sandbox, as the shell would give it.
struct SchedulePanel : testing::Test, TestApi {
    explicit SchedulePanel(int members = 8) : TestApi(Account::owner, {.company = {.members = members}}) {}

    // Each call makes a new service and repository but hands over the same cache and cache key, so
    // a second panel finds the weeks the first one read.
    TempiTeamSchedulePanel panel(bool canManage = true) const {
        return {.service = std::make_shared<TempiService>(std::make_shared<TempiRepository>(api)),
                .canManage = canManage,
                .editable = true,
                .anchorDate = kYesterday,
                .workspaceId = member(0).workspaceId,
                .timezone = kCompanyZone,
                .pageCache = cache,
                .cacheKey = {
                    .pageId = TempiPageId::planning, .actorUid = u"owner"_s, .workspaceId = member(0).workspaceId}};
    }

    // For tests that need the weeks loaded and held before they set a fault.
    void open(const TempiTeamSchedulePanel& shown) {
        window.show(shown);
        ASSERT_TRUE(window.waitFor(u"tempi-planning-row"));
    }

    // Held by the fixture so that the weeks survive a change of page, and declared before window
    // so that it is destroyed after it.
    const std::shared_ptr<TempiPageDataCache> cache = std::make_shared<TempiPageDataCache>();
    ViewDriver window{View()};
};

TEST(ScheduleTableSizes, GiveTheNameUpToATenthOfTheDays) {
    // The columns are the name and seven days. With 1000 available the days give up at most a
    // tenth, from 110 to 99: 7 × 11 = 77 goes to the name, which grows from 164 to 241 and stops
    // there though it asks for 400. In the last case the day column stays at 84, so 164 + 7 × 84 =
    // 752 goes beyond the 300 available.
    const std::tuple<bool, double, double, double, double> cases[] = {
        {false, 1000, 100, 164, 110},                                  // short names
        {false, 1000, 180, 187.1, 106.7}, {false, 1000, 400, 241, 99}, // never fits
        {true, 780 - 4, 100, 148, 83.43}, {false, 300, 100, 164, 84},  // the smallest day column
    };
    for (const auto& [twoWeeks, available, required, agent, day] : cases) {
        const auto sizes = tempiScheduleTableSizes(twoWeeks, available, required);
        EXPECT_NEAR(sizes.agentWidth, agent, 0.05) << available << " " << required;
        EXPECT_NEAR(sizes.dayWidth, day, 0.05) << available << " " << required;
    }
}

TEST_F(SchedulePanel, ShowsTheCachedWeeksAtOnceOnceItKnowsTheirTeams) {
    open(panel());
    EXPECT_EQ(count(kMatrix), 1);
    EXPECT_TRUE(window.shows(member(0).displayName()));

    // A new page holds the cached weeks, but whose rows they are waits for the teams, which come after the read.
    window.show(View());
    // Set before the panel is shown, so the checks below see only what the page can draw from the
    // cache.
    faults().delay(kMatrix, 5s);
    window.show(panel());
    EXPECT_TRUE(window.shows(u"tempi-spinner"));
    // While the teams are unknown no row can be placed, and that must not read as a filter without
    // agents.
    EXPECT_FALSE(window.shows(u"Aucun agent dans ce filtre."));
    // One second past the delay, so the read has been answered.
    advance(6s);
    EXPECT_EQ(count(kMatrix), 2);
    EXPECT_TRUE(window.shows(member(0).displayName()));

    // The same page back on a week mode it read before: the rows at once, read again behind them.
    window.tap(u"tempi-planning-two-weeks");
    ASSERT_TRUE(window.waitFor(u"Semaine 2"));
    faults().delay(kMatrix, 5s);
    window.tap(u"tempi-planning-active-week");
    // Enough for the page to be built again, yet far short of the five seconds the new read takes.
    advance(1ms);
    EXPECT_TRUE(window.shows(member(0).displayName()));
    EXPECT_EQ(window.count(u"tempi-planning-heading"), 1);
    EXPECT_FALSE(window.shows(u"tempi-spinner"));
    advance(6s);
    // Four reads: the first page, the second page, the two weeks, and the active week read again
    // behind its cached rows.
    EXPECT_EQ(count(kMatrix), 4);
}

TEST_F(SchedulePanel, TheHeaderShownWhileTheWeeksLoadIsTheOneThatShowsThem) {
    faults().delay(kMatrix, 5s);
    window.show(panel());
    ASSERT_TRUE(window.shows(u"tempi-spinner"));
    // A weak pointer does not keep the button's element alive, so it expires if the header is
    // replaced when the weeks arrive. Comparing raw addresses alone could be fooled by a new
    // element made at the old address.
    const std::weak_ptr<Shared> refresh = window.find(u"tempi-planning-refresh").element->weak_from_this();
    advance(6s);
    ASSERT_TRUE(window.waitFor(u"tempi-planning-row"));
    ASSERT_FALSE(refresh.expired());
    EXPECT_EQ(window.find(u"tempi-planning-refresh").element, refresh.lock().get());
}

TEST_F(SchedulePanel, AReadThatFailsWithNothingHeldShowsTheFailureAloneAndRetries) {
    // An answer for another workspace and an empty object each have a message of their own. An
    // error and an answer of the wrong shape share one, and failing teams are reported as such
    // even though the weeks themselves could be read.
    const std::pair<std::function<void()>, QString> cases[] = {
        {[&] { overwrite(kMatrix, {{"workspace", JsonObject{{"id", "elsewhere"}}}}); },
         u"Planning indisponible pour cet espace."_s},
        {[&] { faults().answer(kMatrix, JsonObject{}); }, u"Planning indisponible pour le moment."_s},
        {[&] { faults().fail(kMatrix, "57014"); }, u"Actualisation du planning impossible."_s},
        {[&] { faults().answer(kMatrix, JsonArray{"unexpected", 7}); }, u"Actualisation du planning impossible."_s},
        {[&] { faults().fail("rpc_visible_team_directory_v1", "57014"); },
         u"Impossible de charger les filtres des équipes."_s},
    };
    for (const auto& [spoil, message] : cases) {
        spoil();
        // The empty View takes the old page away before the cache is cleared, so the new page
        // starts with no weeks to fall back on and has to show the failure.
        window.show(View());
        cache->clear();
        window.show(panel());
        ASSERT_TRUE(window.waitFor(u"tempi-planning-failed")) << message.toStdString();
        EXPECT_TRUE(window.shows(message));
        // A failed read must not pass for an empty planning, nor leave rows or totals beside the
        // failure.
        EXPECT_FALSE(window.shows(u"Aucun planning disponible.")) << message.toStdString();
        EXPECT_FALSE(window.shows(u"tempi-planning-row")) << message.toStdString();
        EXPECT_FALSE(window.shows(u"tempi-planning-totals")) << message.toStdString();

        faults().clear();
        window.tap(u"Réessayer");
        ASSERT_TRUE(window.waitFor(u"tempi-planning-row")) << message.toStdString();
        EXPECT_FALSE(window.shows(u"tempi-planning-failed"));
    }
}

TEST_F(SchedulePanel, ARefreshThatIsNotAnsweredKeepsTheWeeksAndReadsAgainQuietly) {
    const QString weeksNote = u"Actualisation du planning impossible."_s;
    // Each entry is a name for the trace, the fault, and the note expected. However the read goes
    // wrong, by status, by content, by shape or by silence, the panel must behave alike; only the
    // teams have another note.
    const std::tuple<const char*, std::function<void()>, QString> mishaps[] = {
        {"unavailable", [&] { faults().fail(kMatrix, "503", "unavailable", 503); }, weeksNote},
        {"a server error", [&] { faults().fail(kMatrix, "500"); }, weeksNote},
        {"a page of HTML",
         [&] {
             faults().reply(kMatrix, {.status = 200,
                                      .headers = {{"content-type", "text/html"}},
                                      .body = "<html><body>Bad gateway</body></html>"});
         },
         weeksNote},
        {"a garbled body", [&] { faults().garble(kMatrix); }, weeksNote},
        {"a list", [&] { faults().answer(kMatrix, JsonArray{"unexpected", 7}); }, weeksNote},
        {"an object without its weeks",
         [&] {
             // The rest of the answer is right and is still valid JSON, so the lack of week1 shows
             // only when the matrix is read out of it.
             faults().tamper(kMatrix, [](const Json& answer) { return JsonObject(answer.members()).remove("week1"); });
         },
         weeksNote},
        {"silence", [&] { faults().drop(kMatrix); }, weeksNote},
        {"the teams unavailable", [&] { faults().fail("rpc_visible_team_directory_v1", "503", "unavailable", 503); },
         u"Impossible de charger les filtres des équipes."_s},
    };
    open(panel());
    const int rows = window.count(u"tempi-planning-row");
    for (const auto& [mishap, spoil, note] : mishaps) {
        SCOPED_TRACE(mishap);
        // A fault spoils one answer here, so the quiet read that follows is answered well without
        // a call to clear.
        spoil();
        const int reads = count(kMatrix);
        window.tap(u"tempi-planning-refresh");
        bool said = false;
        // Steps second by second so that the rows are checked throughout, both while an answer is
        // awaited and while the quiet read is pending. It stops once the note was seen and two
        // more reads were counted: with 1 read before the tap, the refresh makes 2 and the quiet
        // read 3. The limit of 180 keeps a panel that never reads again from looping forever.
        for (int second = 0; second < 180 && !(said && count(kMatrix) > reads + 1); ++second) {
            advance(1s);
            ASSERT_EQ(window.count(u"tempi-planning-row"), rows);
            ASSERT_FALSE(window.shows(u"tempi-planning-failed"));
            // Once true it stays true, as the note may be gone again by the time the second read
            // is counted.
            said = said || window.shows(note);
        }
        EXPECT_TRUE(said);
        // The quiet read, answered, takes the note away.
        advance(1s);
        EXPECT_FALSE(window.shows(note));
        // Exactly two: the tapped refresh and one quiet read. More would mean that it goes on
        // asking after a good answer.
        EXPECT_EQ(count(kMatrix), reads + 2);
    }
    // Nothing more is read while the weeks are read well.
    const int reads = count(kMatrix);
    advance(5min);
    EXPECT_EQ(count(kMatrix), reads);
}

TEST_F(SchedulePanel, ARefusedRefreshShowsItsFailureAndNoRowsThoughTheWeeksAreHeld) {
    open(panel());
    const int rows = window.count(u"tempi-planning-row");
    // The panel takes this code as a refusal, unlike the failures in the test above: the held rows
    // are hidden instead of kept, and no quiet read follows.
    faults().fail(kMatrix, "42501");
    window.tap(u"tempi-planning-refresh");
    ASSERT_TRUE(window.waitFor(u"tempi-planning-failed"));
    EXPECT_TRUE(window.shows(u"Actualisation du planning impossible."));
    EXPECT_FALSE(window.shows(u"tempi-planning-row"));
    EXPECT_FALSE(window.shows(u"tempi-planning-heading"));
    // The entry is still found under the panel's key, but it now carries the error. The key must
    // be derived through tempiPlanningCacheKey, as the bare cacheKey lacks the panel's own
    // choices.
    EXPECT_TRUE(cache->read<TempiSchedule>(tempiPlanningCacheKey(panel().cacheKey, {}, false))->error.has_value());
    // Nothing is read again unasked.
    const int reads = count(kMatrix);
    advance(2min);
    EXPECT_EQ(count(kMatrix), reads);

    window.tap(u"Réessayer");
    advance(1s);
    EXPECT_FALSE(window.shows(u"tempi-planning-failed"));
    EXPECT_EQ(window.count(u"tempi-planning-row"), rows);
}

TEST_F(SchedulePanel, WeeksOfAnotherModeAreNeverShownWhileTheirOwnFailToRead) {
    open(panel());
    // The cache holds weeks of the mode just left. They must not stand in for the two weeks that
    // failed, not even by their heading.
    faults().fail(kMatrix, "57014");
    window.tap(u"tempi-planning-two-weeks");
    ASSERT_TRUE(window.waitFor(u"tempi-planning-failed"));
    EXPECT_FALSE(window.shows(u"tempi-planning-row"));
    EXPECT_FALSE(window.shows(u"tempi-planning-heading"));
}

TEST_F(SchedulePanel, ATeamNarrowsTheRowsAndIsMaskedUnderPrivacy) {
    open(panel());
    const int all = window.count(u"tempi-planning-row");
    const QString team = member(0).teamId;
    window.tap(u"tempi-planning-team-"_s + team);
    ASSERT_TRUE(window.waitFor(u"tempi-planning-row"));
    // The count of all rows was taken before the tap, so fewer rows means that the team filter
    // took hold.
    EXPECT_LT(window.count(u"tempi-planning-row"), all);
    EXPECT_EQ(lastParameters(kMatrix)["p_workspace_id"].text(), member(0).workspaceId);

    // Masking is set through a free function and not on the panel, so it is turned off again at
    // the end rather than left on for the tests that run after.
    tempiSetPrivacyMaskingEnabled(true);
    advance(1ms);
    EXPECT_FALSE(window.shows(member(0).displayName()));
    EXPECT_TRUE(window.showsPart(u"Équipe ("));
    EXPECT_TRUE(window.shows(u"Membre"));
    tempiSetPrivacyMaskingEnabled(false);
}

// With 250 members the rows run far beyond the window, so the number of rows found tells whether
// those out of sight are left unbuilt.
struct LargeSchedulePanel : SchedulePanel {
    LargeSchedulePanel() : SchedulePanel(250) {}
};

TEST_F(LargeSchedulePanel, BuildsOnlyTheRowsInSightUnderAStickyDayHeader) {
    open(panel());
    EXPECT_LT(window.count(u"tempi-planning-row"), 40);
    EXPECT_FALSE(window.shows(u"tempi-planning-sticky-header"));

    // Scrolls until the week's own day header has left the sight, which is when the sticky one
    // takes its place.
    window.wheel(window.bounds(u"Semaine 2").center(), 40);
    ASSERT_TRUE(window.waitFor(u"tempi-planning-sticky-header", 1s));
    EXPECT_EQ(window.bounds(u"tempi-planning-sticky-header").top(), window.bounds(u"tempi-planning-scroll").top());
    // Checked again after scrolling, since rows that left the view must not pile up beside the new
    // ones.
    EXPECT_LT(window.count(u"tempi-planning-row"), 40);
    takePictures(window, u"planning-long-team-scrolled"_s);

    // Turned back by 200 after 40 forward, further than the list was scrolled, so it comes to rest
    // at its top and the sticky header has to go.
    window.wheel(window.bounds(u"tempi-planning-sticky-header").center(), -200);
    advance(1ms);
    EXPECT_FALSE(window.shows(u"tempi-planning-sticky-header"));
}

TEST_F(SchedulePanel, APlanningOfNobodyIsEmptyAndOffersTheSynchronisationToItsOwner) {
    // The flag is passed as canManage. The planning is empty for both, but only the one who can
    // manage it is offered the synchronisation.
    for (const bool owner : {true, false}) {
        overwrite(kMatrix, {{"agents", JsonArray{}}, {"week1", JsonArray{}}, {"week2", JsonArray{}}});
        window.show(View());
        cache->clear();
        window.show(panel(owner));
        ASSERT_TRUE(window.waitFor(u"Aucun planning disponible."));
        EXPECT_FALSE(window.shows(u"tempi-planning-heading"));
        EXPECT_EQ(window.shows(u"Synchroniser Crewpod"), owner);
    }
    // The overwritten answer served one read only, so this page reads the sandbox's real weeks and
    // gets rows again.
    window.show(View());
    window.show(panel());
    ASSERT_TRUE(window.waitFor(u"tempi-planning-row"));
    // An empty planning is a good answer, so it replaces the rows on screen, where a read that
    // failed for the moment would have kept them.
    overwrite(kMatrix, {{"agents", JsonArray{}}, {"week1", JsonArray{}}, {"week2", JsonArray{}}});
    window.tap(u"tempi-planning-refresh");
    ASSERT_TRUE(window.waitFor(u"Synchroniser Crewpod"));
    window.tap(u"Synchroniser Crewpod");
    advance(1s);
    // One tap makes one synchronisation, and the rows wait below shows that the weeks are read
    // again after it.
    EXPECT_EQ(count("rpc_sync_crewpod_agents_to_tempi_profiles"), 1);
    EXPECT_TRUE(window.waitFor(u"tempi-planning-row"));
}

TEST_F(SchedulePanel, Picture) {
    faults().delay(kMatrix, 5s);
    window.show(panel());
    EXPECT_TRUE(window.shows(u"tempi-spinner"));
    takePictures(window, u"planning-loading"_s);
    advance(6s);
    ASSERT_TRUE(window.waitFor(u"tempi-planning-row"));

    // The order of the faults matters: the weeks held from the read above let this failure keep
    // its rows under a note, and the refusal after it then takes them away.
    faults().fail(kMatrix, "57014");
    window.tap(u"tempi-planning-refresh");
    // Long enough for the failed answer, and short enough that the quiet read has not yet taken
    // the note away.
    advance(1s);
    ASSERT_TRUE(window.shows(u"Actualisation du planning impossible."));
    takePictures(window, u"planning-refresh-failed"_s);
    faults().fail(kMatrix, "42501");
    window.tap(u"tempi-planning-refresh");
    ASSERT_TRUE(window.waitFor(u"tempi-planning-failed"));
    takePictures(window, u"planning-refresh-refused"_s);

    // With the cache cleared and a new page shown, this is a first read that fails, not a refresh.
    faults().answer(kMatrix, JsonObject{});
    cache->clear();
    window.show(View());
    window.show(panel());
    ASSERT_TRUE(window.waitFor(u"tempi-planning-failed"));
    takePictures(window, u"planning-failed"_s);

    overwrite(kMatrix, {{"agents", JsonArray{}}, {"week1", JsonArray{}}, {"week2", JsonArray{}}});
    window.tap(u"Réessayer");
    ASSERT_TRUE(window.waitFor(u"Aucun planning disponible."));
    takePictures(window, u"planning-empty"_s);
}

/// A week card while a fill drag is held over its first days, then with days and agents picked.
TEST_F(SchedulePanel, SelectionPicture) {
    // Read straight through the API, because the card is shown without the panel and needs a
    // matrix and a selection controller that the test can drive itself.
    const auto read = wait(
        TempiTeamScheduleApi::fetchTeamScheduleMatrix(api, {.workspaceId = member(0).workspaceId, .date = kYesterday}));
    ASSERT_TRUE(read);
    const auto matrix = std::make_shared<const TempiTeamScheduleMatrix>(*read);
    const auto selection = std::make_shared<TempiScheduleSelectionController>();
    QList<QString> order;
    // The agents in the order of their rows, which the controller needs to find those between the
    // two ends of a drag.
    for (const TempiScheduleWeekRow& row : matrix->weekRows(matrix->activeWeekNo)) order.append(row.agentProfileId);
    const int week = matrix->activeWeekNo;
    const auto key = [&](int agent, int weekday) { return TempiScheduleCellKey{order[agent], week, weekday}; };
    // The actions do nothing, as only the look of the selection matters here.
    const TempiScheduleWeekLook look{
        .matrix = matrix,
        .week = week,
        .history = tempiEmptyScheduleHistory(),
        .sizes = tempiScheduleTableSizes(false, 960, tempiRequiredScheduleAgentWidth(matrix->agents, false)),
        .today = tempiTodayForTimezone(matrix->timezone),
        .actions = {.cycle = [](const TempiScheduleCellKey&, std::optional<int>) {},
                    .fill = [](const QList<TempiScheduleCellKey>&, int) {}},
        .selection = selection};
    window.show(Page{.children = {TempiScheduleWeekCard{.look = look, .width = 984}}});

    // From the first agent's weekday 2 to the third agent's weekday 4: three agents by three days,
    // so nine cells are previewed.
    selection->beginCellDrag(key(0, 2), order, kTempiNightShift);
    selection->extendCellDrag(key(2, 4), order);
    advance(1ms);
    takePictures(window, u"planning-drag-rectangle"_s);
    // Cancelled rather than ended, so that no preview is left in the second picture.
    selection->cancelCellDrag();

    selection->toggleEnabled();
    selection->beginCellDrag(key(1, 1), order, std::nullopt);
    selection->extendCellDrag(key(3, 3), order);
    selection->endCellDrag();
    // A press without a move picks this one agent. Index 5 needs at least six rows; the fixture's
    // company has eight members by default.
    selection->beginAgentDrag(order[5], week, order);
    selection->endAgentDrag();
    advance(1ms);
    takePictures(window, u"planning-selected-cells"_s);
}

} // namespace
} // namespace tempi
