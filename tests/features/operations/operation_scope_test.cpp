/*
 * Checks the banner that reports a dashboard operation, fed by a controller handed down through
 * its scope. Each test runs a delayed operation on that controller and waits for the banner to
 * follow it, on test time.
 */
#include "features/operations/tempi_dashboard_operation_scope.h"
#include "support/core/local_zone.h"
#include "support/ui/window_driver.h"
#include "ui/kit/theme.h"

namespace tempi {
namespace {

TEST(OperationBanner, FollowsTheControllerOfItsScope) {
    const auto operations = std::make_shared<TempiDashboardOperationController>();
    WindowDriver window(TempiDashboardOperationScope{operations, TempiDashboardOperationBanner{u"Agent prêt"_s}});
    EXPECT_TRUE(window.shows(u"Agent prêt"));

    operations->run(TempiDashboardOperationKind::dataRefresh, [] { return delay(3s); });
    EXPECT_TRUE(window.waitFor(u"Actualisation des données en cours · 00:02"));
    // The operation lasts 3 s, but the banner may take longer to return to its resting text, hence
    // the wider limit.
    EXPECT_TRUE(window.waitFor(u"Agent prêt", 3min));
}

TEST(OperationBanner, TellsWhenARefreshEndedOnTheDashboardsClock) {
    // The computer is put in another zone than the dashboard, so the hour shown can only be right
    // if the scope's zone is used.
    const LocalZone computer("America/Sao_Paulo");
    const auto operations = std::make_shared<TempiDashboardOperationController>();
    WindowDriver window(TempiDashboardOperationScope{
        .controller = operations, .child = TempiDashboardOperationBanner{}, .timezone = u"Africa/Douala"_s});
    operations->run(TempiDashboardOperationKind::dataRefresh, [] { return delay(2s); });
    EXPECT_TRUE(window.waitFor(u"Actualisation terminée en 2 s à 15:20:02"));
}

} // namespace
} // namespace tempi
