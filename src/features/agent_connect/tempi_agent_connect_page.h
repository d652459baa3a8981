// The page that a monitoring agent opens the console on to be linked to an account. It handles its own sign-in.
#pragma once

#include "core/uri.h"
#include "ui/kit/icon.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiAgentConnectPage {
    Uri routeUri;

    static std::shared_ptr<ViewState> createState();
};

/// Under the connect pages: a way out of a sign-in that loops after an update.
struct TempiCacheRefreshAction {
    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi

namespace tempi {

/// The connect pages' frame: a large icon, the title, a card with `child`, and the refresh block under it.
struct TempiAgentConnectFrame {
    Icons icon = Icons::none;
    View child;

    View build(Context context) const;
};

} // namespace tempi
