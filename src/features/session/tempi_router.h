// Which page the window shows. There is one page at a time, and no way back but another route.
#pragma once

#include "access/tempi_route_map.h"
#include "core/notifier.h"

namespace tempi {

/// Notifies when a page is opened.
class TempiRouter : public Notifier {
public:
    explicit TempiRouter(const QString& route = TempiRouteMap::kHomePath) { navigate(route); }

    /// Opens a fresh page for a path with its query, even when that route is the current one.
    void navigate(const QString& route);
    /// For the page to say where the user now is, without being opened again.
    void report(const Uri& address);

    /// What the page was opened with.
    const Uri& openedAddress() const { return opened_; }
    /// The same, until the page reports another.
    const Uri& address() const { return address_; }
    /// Differs for each page that is opened.
    int visit() const { return visit_; }

private:
    Uri opened_;
    Uri address_;
    int visit_ = 0;
};

} // namespace tempi
