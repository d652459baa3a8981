#include "features/operations/tempi_dashboard_operation_scope.h"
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
    EXPECT_TRUE(window.waitFor(u"Agent prêt", 3min));
}

} // namespace
} // namespace tempi
