// Says, above a panel that shows cached data, that it is being refreshed or that the refresh failed, and whether the
// last data stay on show.
#pragma once

#include "core/errors.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiCachedPanelStatus {
    bool isRefreshing = false;
    bool hasData = false;
    std::optional<Failure> error;
    Callback<> onRetry;

    View build(Context) const;
};

} // namespace tempi
