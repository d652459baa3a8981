#include "access/tempi_tab_title_state.h"

#include "access/tempi_route_map.h"
#include "core/clock.h"
#include "core/process_wide.h"

namespace tempi::TempiTabTitleState {
namespace {

struct Tab {
    QString address;
    ValueNotifier<QString> title;
    Timer update;
};

} // namespace

void recordUri(const Uri& address) {
    Tab& tab = processWide<Tab>();
    tab.address = TempiRouteMap::routeOf(address).value_or(Uri()).pathAndQuery();
    tab.update.start(0s, [&tab] { tab.title.set(TempiRouteMap::resolve(tab.address).tabTitle); });
}

QString currentAddress() {
    return processWide<Tab>().address;
}

const ValueNotifier<QString>& title() {
    return processWide<Tab>().title;
}

} // namespace tempi::TempiTabTitleState
