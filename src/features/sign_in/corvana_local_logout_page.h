// The page on which a sibling product has this one log out, before going on to an allowed address.
#pragma once

#include "core/uri.h"
#include "ui/view/view.h"

namespace tempi {

struct CorvanaLocalLogoutPage {
    QString appLabel;
    Uri routeUri;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
