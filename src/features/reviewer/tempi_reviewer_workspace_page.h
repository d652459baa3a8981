// A reviewer's read-only workspace: a month's performance and 14 days of planning, by person, month and date.
#pragma once

#include "access/tempi_reviewer_access.h"
#include "access/tempi_route_map.h"
#include "core/uri.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiReviewerWorkspacePage {
    TempiReviewerAccess access;
    Uri routeUri;
    TempiRouteKey routeKey = TempiRouteKey::notFound;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
