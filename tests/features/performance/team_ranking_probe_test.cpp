#include "core/errors.h"
#include "core/process_wide.h"
#include "features/performance/tempi_team_performance_panel.h"
#include "support/ui/pictures.h"
#include "ui/view/app_lifecycle.h"
#include "ui/view/views.h"

#include <QWidget>

namespace tempi {
namespace {

constexpr auto kProbe = 30s;

/// A page reader that answers at once with the scope revision of the moment, and remembers what it was asked.
struct RankingProbe : testing::Test {
    RankingProbe() { show(true); }

    Future<TempiTeamPerformancePage> read(TempiTeamPageRequest request) {
        requests.append(request);
        TempiTeamPerformancePage page{
            .teams = {{u"t1"_s, u"Ventes"_s}}, .selectedTeamId = u"t1"_s, .totalRows = 1, .scopeRevision = revision};
        if (request.limit > 0)
            page.rows = {{.agentProfileId = u"a1"_s,
                          .displayLabel = member,
                          .amountsVisible = true,
                          .metrics = {{u"rank"_s, 1.0}}}};
        return Future<TempiTeamPerformancePage>::ready(page);
    }

    void show(bool shown) {
        window.show(Kept{.shown = shown,
                         .child = TempiTeamPerformancePanel{
                             .key = u"ranking"_s,
                             .readPage = [this](TempiTeamPageRequest request) { return read(request); },
                             .signedInUserUid = u"u1"_s,
                             .monthStart = QDate(2026, 3, 1)}});
    }

    void minimise(bool minimised) {
        QWidget* top = window.host().window();
        top->setWindowState(minimised ? Qt::WindowMinimized : Qt::WindowNoState);
        processWide<AppLifecycle>().inFront.set(!minimised);
        pump();
    }

    int loads() const {
        return int(std::ranges::count_if(requests, [](const auto& r) { return r.limit > 0; }));
    }
    int probes() const {
        return int(std::ranges::count_if(requests, [](const auto& r) { return r.limit == 0; }));
    }

    QList<TempiTeamPageRequest> requests;
    QString revision = u"r1"_s;
    QString member = u"Awa Ndiaye"_s;
    ViewDriver window{View(), {1400, 600}};
};

TEST_F(RankingProbe, ReloadsOnlyWhenTheScopeRevisionChanges) {
    ASSERT_TRUE(window.waitFor(u"Awa Ndiaye"));
    ASSERT_EQ(loads(), 1);

    // Each probe asks for the scope alone, from the first row, and leaves the same ranking alone.
    advance(kProbe);
    EXPECT_EQ(probes(), 1);
    EXPECT_EQ(requests.last().offset, 0);
    EXPECT_EQ(requests.last().teamId, u"t1");
    advance(kProbe);
    EXPECT_EQ(probes(), 2);
    EXPECT_EQ(loads(), 1);

    // The membership changed on the server: the next probe reads the ranking again, and shows what it says now.
    revision = u"r2"_s;
    member = u"Binta Sow"_s;
    advance(kProbe);
    EXPECT_EQ(probes(), 3);
    EXPECT_EQ(loads(), 2);
    EXPECT_EQ(requests.last().limit, 100);
    EXPECT_TRUE(window.waitFor(u"Binta Sow"));

    // And settles on the new revision.
    advance(kProbe);
    EXPECT_EQ(loads(), 2);
}

TEST_F(RankingProbe, RestsWhileTheSectionIsHiddenAndLoadsAfreshWhenShown) {
    ASSERT_TRUE(window.waitFor(u"Awa Ndiaye"));
    show(false);
    revision = u"r2"_s;
    member = u"Binta Sow"_s;
    const int asked = int(requests.size());
    advance(3 * kProbe);
    EXPECT_EQ(requests.size(), asked);

    // Nothing of the hidden ranking was kept: it is read again at once, without waiting for a probe.
    show(true);
    EXPECT_EQ(loads(), 2);
    EXPECT_TRUE(window.waitFor(u"Binta Sow"));
    advance(kProbe);
    EXPECT_EQ(loads(), 2);
}

TEST_F(RankingProbe, RestsWhileTheWindowIsMinimised) {
    ASSERT_TRUE(window.waitFor(u"Awa Ndiaye"));
    minimise(true);
    revision = u"r2"_s;
    const int asked = int(requests.size());
    advance(3 * kProbe);
    EXPECT_EQ(requests.size(), asked);

    minimise(false);
    EXPECT_EQ(loads(), 2);
    advance(kProbe);
    EXPECT_EQ(probes(), 1);
    EXPECT_EQ(loads(), 2);
}

TEST_F(RankingProbe, AFailedProbeSaysSoAndRetryReadsTheRankingAgain) {
    ASSERT_TRUE(window.waitFor(u"Awa Ndiaye"));
    const auto reader = [this](TempiTeamPageRequest request) -> Future<TempiTeamPerformancePage> {
        if (request.limit == 0) {
            requests.append(request);
            return Future<TempiTeamPerformancePage>::failed(BackendError(u"42501"_s, u"denied"_s));
        }
        return read(request);
    };
    window.show(Kept{
        .child = TempiTeamPerformancePanel{
            .key = u"ranking"_s, .readPage = reader, .signedInUserUid = u"u1"_s, .monthStart = QDate(2026, 3, 1)}});
    advance(kProbe);
    EXPECT_TRUE(window.waitFor(u"Votre accès à cette équipe ou à ce membre n’est pas autorisé."));
    EXPECT_FALSE(window.shows(u"Awa Ndiaye"));
    // No page on show: the probe has nothing to check.
    const int asked = int(requests.size());
    advance(kProbe);
    EXPECT_EQ(requests.size(), asked);

    window.tap(u"Réessayer");
    EXPECT_TRUE(window.waitFor(u"Awa Ndiaye"));
}

} // namespace
} // namespace tempi
