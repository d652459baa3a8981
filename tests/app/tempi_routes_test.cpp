#include "app/tempi_routes.h"

#include "support/core/test_world.h"
#include "support/ui/pictures.h"

namespace tempi {
namespace {

// The route host sends these behind the sign-in gate. Reached without it, a protected route is the dashboard's own
// page, which opens nothing without an access scope, and never a page said to be missing.
TEST(Routes, AProtectedRouteOutsideTheGateIsTheDashboardsOwnPage) {
    for (const QString& path : {u"/planning"_s, u"/my"_s, u"/sanctions"_s}) {
        ViewDriver window(TempiOpenRoute{Uri::parse(path)});
        EXPECT_FALSE(window.showsPart(u"pas encore disponible")) << path.toStdString();
        EXPECT_FALSE(window.shows(u"Planning")) << path.toStdString();
        EXPECT_TRUE(window.shows(u"Chargement Tempiro")) << path.toStdString();
    }
}

} // namespace
} // namespace tempi
