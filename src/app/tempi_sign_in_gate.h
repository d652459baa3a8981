// What every protected page passes: the backend's start, the session, then the product-access decision.
#pragma once

#include "access/tempi_access_guard.h"
#include "ui/view/view.h"

namespace tempi {

/// The child is built only while access is allowed, inside the chrome and under its TempiAccessScope, and is made anew
/// for another user or another scope.
struct TempiSignInGate {
    std::shared_ptr<TempiAccessGuard> guard;
    QString nextPath;
    View child;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
