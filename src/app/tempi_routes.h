// The page of each route.
#pragma once

#include "core/uri.h"
#include "ui/view/view.h"

namespace tempi {

/// A route behind the sign-in gate: the dashboard, or a reviewer's workspace in its place.
struct TempiProtectedRoute {
    Uri routeUri;

    View build(Context context) const;
};

/// Any other route. Its page sees to the backend and the session by itself.
struct TempiOpenRoute {
    Uri routeUri;

    View build(Context) const;
};

} // namespace tempi
