// The monthly performance page of one workspace, month and time zone: the month's rows fill in from the backend's
// cache while missing members are calculated, the month reloads every minute while it is shown, and an owner saves
// the workspace's salary policy.
#pragma once

#include "data/tempi_api.h"
#include "domain/performance/tempi_monthly_scope.h"
#include "features/performance/tempi_performance_actions.h"
#include "features/performance/tempi_salary_policy_card.h"
#include "ui/kit/tempi_matrix_table.h"
#include "viewmodel/page_cache/tempi_page_data_cache.h"

namespace tempi {

struct TempiPerformancePanel {
    std::shared_ptr<TempiService> service;
    std::shared_ptr<TempiPageDataCache> pageCache;
    /// The performance section's key.
    TempiScopedCacheKey baseKey;
    /// Any day of the month.
    QDate month;
    OptionalText resultWorkspaceId;
    QString timezone;
    OptionalText userFilter;
    /// The members of the team filter; none for the whole workspace.
    std::optional<QSet<QString>> teamUserUids;
    Callback<TempiCacheMutation> onMutated;
    /// Where the page's refresh and export reach the shell's toolbar.
    std::shared_ptr<TempiPerformanceActionsController> actions;
    /// Whether the viewer may change the salary policy and who counts in the totals.
    bool canManage = false;
    bool canExport = false;
    /// Where the table keeps its orientation and widths.
    TempiMatrixPlace tablePlace;

    static std::shared_ptr<ViewState> createState();
};

/// What the page shows of its month.
struct TempiPerformancePanelView {
    std::optional<TempiDateRangeResult<TempiPerformanceRow>> rows;
    std::optional<TempiSalaryPolicy> policy;
    int baseDays = 0;
    QDate monthStart;
    QDate monthEnd;
    /// No month and no failure yet.
    bool loading = false;
    bool canManage = false;
    bool refreshing = false;
    std::optional<Failure> error;
    Callback<> onRefresh;
    /// The write of the salary policy, none where the page may not save it.
    std::function<std::optional<TempiWriteAttempt>(TempiSalaryPolicyInput)> policyWrite;
    /// Once the salary policy is saved.
    Callback<> onPolicySaved;
    Callback<TempiPerformanceRow> onDetails;
    QSet<QString> ownerIds;
    TempiMatrixPlace tablePlace;
    OptionalText userId;

    static std::shared_ptr<ViewState> createState();
};

/// Shows why the month could not be shown; "Actualiser" closes it and retries.
Future<> tempiShowPerformanceErrorDialog(Context context, Failure error, Callback<> onRetry);

} // namespace tempi
