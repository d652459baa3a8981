// The planning page of the dashboard: it loads the workspace's one or two weeks through the page's cache, keeps the
// page's team filter and week mode, decides whether the user may edit, and hands the result to its view.
#pragma once

#include "data/tempi_api.h"
#include "domain/schedule/tempi_schedule_matrix.h"
#include "ui/view/views.h"
#include "viewmodel/page_cache/tempi_page_data_cache.h"

namespace tempi {

struct TempiTeamSchedulePanel {
    std::shared_ptr<TempiService> service;
    // The actor owns the workspace.
    bool canManage = false;
    // The shell lets this page write at all.
    bool editable = false;
    // The schedule is read for this day's cycle.
    QDate anchorDate;
    QString workspaceId;
    OptionalText userFilter;
    QString timezone;
    // None without a selected team.
    std::optional<QSet<QString>> teamUserUids;
    std::shared_ptr<TempiPageDataCache> pageCache;
    TempiScopedCacheKey cacheKey;
    Callback<> onScheduleDataMutated;
    Callback<TempiScheduleAgent> onOpenAgentProfile;
    Callback<TempiScheduleAgent> onOpenAgentProductivity;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
