// The root of the application: it owns the router and the access guard, and shows the page of the current route.
#pragma once

#include "ui/view/view.h"

namespace tempi {

struct TempiRouteHost {
    QString initialRoute;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
