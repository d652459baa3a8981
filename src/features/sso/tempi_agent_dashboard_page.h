// The page that a browser handed over by the monitoring agent would land on. This program cannot finish it.
#pragma once

#include "core/uri.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiAgentDashboardPage {
    Uri routeUri;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
