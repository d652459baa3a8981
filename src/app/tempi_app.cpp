#include "app/tempi_app.h"

#include "access/tempi_access_caches.h"
#include "access/tempi_bootstrap.h"
#include "access/tempi_route_map.h"
#include "access/tempi_tab_title_state.h"
#include "app/tempi_route_host.h"
#include "app/tempi_theme_preference.h"
#include "core/process_wide.h"
#include "platform/deep_links.h"
#include "ui/kit/image_cache.h"
#include "ui/view/view_host.h"

namespace tempi {
namespace {

class TempiWindow final : public ViewHost {
public:
    explicit TempiWindow(const QString& route) : ViewHost(TempiTheme{TempiRouteHost{route}}) {}

private:
    // The host's title bar keeps the product's name; this title is the one that screen readers say.
    Subscription titles_ =
        TempiTabTitleState::title().listen([this] { setWindowTitle(TempiTabTitleState::title().value()); });
    // The kit knows nothing of access, yet holds pictures of people and of their screens.
    Subscription pictures_ = tempiOnAccessCachesInvalidated([] { processWide<ImageCache>().clear(); });
};

} // namespace

std::unique_ptr<QWidget> createTempiWindow() {
    tempiRestoreTheme();
    // The window does not wait for it: the gate shows how it goes.
    initializeTempiSupabase();
    return std::make_unique<TempiWindow>(TempiRouteMap::startRoute(processWide<DeepLinks>().initialLink()));
}

} // namespace tempi
