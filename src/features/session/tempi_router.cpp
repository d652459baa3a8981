#include "features/session/tempi_router.h"

#include "access/tempi_tab_title_state.h"

namespace tempi {

void TempiRouter::navigate(const QString& route) {
    report(Uri::tryParse(route.trimmed()).value_or(Uri()));
    opened_ = address_;
    ++visit_;
    notifyListeners();
}

void TempiRouter::report(const Uri& address) {
    address_ = TempiRouteMap::routeOf(address).value_or(Uri());
    TempiTabTitleState::recordUri(address_);
}

} // namespace tempi
