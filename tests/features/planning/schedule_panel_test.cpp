#include "core/process_wide.h"
#include "domain/people/tempi_privacy.h"
#include "features/planning/tempi_schedule_grid.h"
#include "features/planning/tempi_team_schedule_panel.h"
#include "support/data/test_api.h"
#include "support/ui/pictures.h"

namespace tempi {
namespace {

constexpr auto kMatrix = "rpc_get_team_schedule_matrix";

/// The panel alone on the sandbox, as the shell would give it.
struct SchedulePanel : testing::Test, TestApi {
    explicit SchedulePanel(int members = 8) : TestApi(Account::owner, {.company = {.members = members}}) {}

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

    void open(const TempiTeamSchedulePanel& shown) {
        window.show(shown);
        ASSERT_TRUE(window.waitFor(u"tempi-planning-row"));
    }

    const std::shared_ptr<TempiPageDataCache> cache = std::make_shared<TempiPageDataCache>();
    ViewDriver window{View()};
};

TEST(ScheduleTableSizes, GiveTheNameUpToATenthOfTheDays) {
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

TEST_F(SchedulePanel, ShowsTheCachedWeeksAtOnceAndReadsThemAgain) {
    open(panel());
    EXPECT_EQ(count(kMatrix), 1);
    EXPECT_TRUE(window.shows(member(0).displayName()));

    window.show(View());
    faults().delay(kMatrix, 5s);
    window.show(panel());
    // The weeks come from the cache; their people wait for the teams, which come after the read.
    EXPECT_TRUE(window.shows(u"tempi-planning-heading"));
    EXPECT_FALSE(window.shows(u"tempi-spinner"));
    advance(6s);
    EXPECT_EQ(count(kMatrix), 2);
    EXPECT_TRUE(window.shows(member(0).displayName()));
}

TEST_F(SchedulePanel, RefusesAnotherWorkspacesAnswerAndNoAnswer) {
    const std::pair<Json, QString> cases[] = {
        {JsonObject{{"workspace", JsonObject{{"id", "elsewhere"}}}}, u"Planning indisponible pour cet espace."_s},
        {JsonObject{}, u"Planning indisponible pour le moment."_s},
    };
    for (const auto& [answer, message] : cases) {
        faults().answer(kMatrix, answer);
        window.show(View());
        cache->clear();
        window.show(panel());
        ASSERT_TRUE(window.waitFor(message));
        EXPECT_TRUE(window.shows(u"Aucun planning disponible."));
        EXPECT_FALSE(window.shows(u"tempi-planning-row"));
    }
}

TEST_F(SchedulePanel, AFailedRefreshKeepsTheWeeksButShowsNobody) {
    open(panel());
    faults().fail(kMatrix, "57014");
    window.tap(u"tempi-planning-refresh");
    ASSERT_TRUE(window.waitFor(u"Actualisation du planning impossible."));
    EXPECT_FALSE(window.shows(u"tempi-planning-row"));
    EXPECT_TRUE(window.shows(u"Semaine active"));
    EXPECT_TRUE(cache->read<TempiSchedule>(tempiPlanningCacheKey(panel().cacheKey, {}, false))->error.has_value());
}

TEST_F(SchedulePanel, ATeamNarrowsTheRowsAndIsMaskedUnderPrivacy) {
    open(panel());
    const int all = window.count(u"tempi-planning-row");
    const QString team = member(0).teamId;
    window.tap(u"tempi-planning-team-"_s + team);
    ASSERT_TRUE(window.waitFor(u"tempi-planning-row"));
    EXPECT_LT(window.count(u"tempi-planning-row"), all);
    EXPECT_EQ(lastParameters(kMatrix)["p_workspace_id"].text(), member(0).workspaceId);

    tempiSetPrivacyMaskingEnabled(true);
    advance(1ms);
    EXPECT_FALSE(window.shows(member(0).displayName()));
    EXPECT_TRUE(window.showsPart(u"Équipe ("));
    EXPECT_TRUE(window.shows(u"Membre"));
    tempiSetPrivacyMaskingEnabled(false);
}

struct LargeSchedulePanel : SchedulePanel {
    LargeSchedulePanel() : SchedulePanel(250) {}
};

TEST_F(LargeSchedulePanel, BuildsOnlyTheRowsInSightUnderAStickyDayHeader) {
    open(panel());
    EXPECT_LT(window.count(u"tempi-planning-row"), 40);
    EXPECT_FALSE(window.shows(u"tempi-planning-sticky-header"));

    window.wheel(window.bounds(u"Semaine 2").center(), 40);
    ASSERT_TRUE(window.waitFor(u"tempi-planning-sticky-header", 1s));
    EXPECT_EQ(window.bounds(u"tempi-planning-sticky-header").top(), window.bounds(u"tempi-planning-scroll").top());
    EXPECT_LT(window.count(u"tempi-planning-row"), 40);
    takePictures(window, u"planning-long-team-scrolled"_s);

    window.wheel(window.bounds(u"tempi-planning-sticky-header").center(), -200);
    advance(1ms);
    EXPECT_FALSE(window.shows(u"tempi-planning-sticky-header"));
}

TEST_F(SchedulePanel, LoadingEmptyAndFailedPicture) {
    faults().delay(kMatrix, 5s);
    window.show(panel());
    EXPECT_TRUE(window.shows(u"tempi-spinner"));
    takePictures(window, u"planning-loading"_s);
    advance(6s);
    faults().answer(kMatrix, JsonObject{});
    cache->clear();
    window.show(View());
    window.show(panel());
    ASSERT_TRUE(window.waitFor(u"Planning indisponible pour le moment."));
    takePictures(window, u"planning-empty"_s);
}

} // namespace
} // namespace tempi
