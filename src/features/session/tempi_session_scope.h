// What the application offers to every page: who is signed in, and the way to other pages.
//
// A test offers them with `Provide{scope, …}` and `Provide{std::make_shared<TempiRouter>(), …}`.
#pragma once

#include "access/tempi_access_scope.h"
#include "features/session/tempi_router.h"
#include "ui/view/context.h"

namespace tempi {

/// The scope of the protected page around `context`, or a denied one. When it changes, the page is made anew.
TempiAccessScope tempiAccessScope(const Context& context);

/// Never null: outside the application, or once `context` is gone, it is a router that nothing follows.
std::shared_ptr<TempiRouter> tempiRouter(const Context& context);

} // namespace tempi
