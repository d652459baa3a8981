/*
 * Works out the tab's title from one process-wide Tab: recordUri() and claim() store an address or
 * a claimed title and queue an update, which takes the claimed title while its subscription lives,
 * else the route's.
 */
#include "access/tempi_tab_title_state.h"

#include "access/tempi_route_map.h"
#include "core/clock.h"
#include "core/process_wide.h"

namespace tempi::TempiTabTitleState {
namespace {

struct Tab : Shared {
    void queueUpdate() {
        update.start(0s, [this] {
            const auto own = claimed.lock();
            title.set(own ? *own : TempiRouteMap::resolve(address).tabTitle);
        });
    }

    QString address;
    // Weak, so only the subscription keeps a claim alive; a later claim replaces it, and ending
    // the older one then changes nothing.
    std::weak_ptr<QString> claimed;
    ValueNotifier<QString> title;
    Timer update;
};

} // namespace

void recordUri(const Uri& address) {
    Tab& tab = processWide<Tab>();
    tab.address = TempiRouteMap::routeOf(address).value_or(Uri()).pathAndQuery();
    tab.queueUpdate();
}

Subscription claim(const QString& title) {
    Tab& tab = processWide<Tab>();
    const auto release = [update = tab.whileAlive([&tab] { tab.queueUpdate(); })](QString* ended) {
        delete ended;
        update();
    };
    const std::shared_ptr<QString> own(new QString(title), release);
    tab.claimed = own;
    tab.queueUpdate();
    return Subscription(own);
}

const ValueNotifier<QString>& title() {
    return processWide<Tab>().title;
}

} // namespace tempi::TempiTabTitleState
