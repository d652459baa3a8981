// The agents page: the roster of the workspace's monitored employees, kept fresh every 5 seconds, filtered, searched,
// and the way into each agent's profile.
#pragma once

#include "data/tempi_api.h"
#include "ui/view/view.h"
#include "viewmodel/page_cache/tempi_page_data_cache.h"

namespace tempi {

struct TempiAgentsConfiguration {
    std::shared_ptr<TempiService> service;
    std::shared_ptr<TempiPageDataCache> pageDataCache;
    /// Its workspace identity also scopes the stored filters.
    TempiScopedCacheKey cacheKey;
    OptionalText workspaceId;
    OptionalText workspaceName;
    /// Opened once, when the roster lists them.
    OptionalText initialAgentProfileId;
    OptionalText selectedUserUid;
    /// No set: no team is chosen.
    std::optional<QSet<QString>> teamUserUids;
    /// After every change that the page makes.
    Callback<> onMutated;
    bool canManage = false;
    bool standalone = true;
};

struct TempiAgentsPanel : TempiAgentsConfiguration {
    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
