// A month's performance rows for the members a viewer may see, from the backend's monthly cache. What is missing or out
// of date is calculated member by member (warming), and members still without a calculation get a placeholder row
// (repair). Intermediate results are handed out as they come, so that a page fills in while the month is warmed.
#pragma once

#include "data/api/tempi_monthly_performance_api.h"
#include "domain/performance/tempi_monthly_scope.h"

namespace tempi {

/// The rows known so far and the members that are still unresolved.
using TempiMonthlyScopeProgress = std::function<void(QList<TempiPerformanceRow>, QSet<QString>)>;

struct TempiMonthlyScopeQuery {
    QStringList agentProfileIds;
    QDate month;
    QString timezone;
    QString workspaceId;
    /// The rows must have been calculated under it.
    TempiSalaryPolicy policy;
    TempiMonthlyScopeProgress onProgress;
};

struct TempiMonthlyWarmResult {
    /// Empty when members had to be read one by one: the pages are then out of date.
    QList<TempiCachedPerformancePage> pages;
    QSet<QString> unresolvedIds;
};

struct TempiMonthlyCachedScope {
    /// Fresh and stale ones, in page order.
    QList<TempiPerformanceRow> rows;
    QSet<QString> unresolvedIds;
    bool complete = false;
};

/// A FormatError for pages that do not chain, rows that were not asked for or twice, or a count that does not add up.
/// A refusal (42501) or a malformed answer for one member stops it all; any other failure leaves that member
/// unresolved.
Future<TempiMonthlyWarmResult> tempiWarmMonthlyPerformance(std::shared_ptr<TempiApi> api, TempiMonthlyScopeQuery query);

/// Warms, then reads the cache of every member: the pages read while warming when they are still good.
Future<TempiMonthlyCachedScope> tempiLoadMonthlyCachedScope(std::shared_ptr<TempiApi> api,
                                                            TempiMonthlyScopeQuery query);

struct TempiMonthlyLoadRequest {
    /// Any of its days.
    QDate month;
    /// Narrows the month to one member.
    OptionalText selectedUserUid;
    QString timezone;
    /// The workspace that the rows must belong to; none for the viewer's own.
    OptionalText workspaceId;
    /// Who the viewer may see; none for everybody.
    std::optional<QSet<QString>> allowedUserUids;
    /// Whether the viewer may see everyone's pay; else the month holds their own row alone.
    bool seesEveryonesPay = false;
    /// Given every intermediate bundle, which is never editable, and the final one, even when the load then fails.
    std::function<void(TempiMonthlyPerformanceBundle)> onProgress;
};

/// Throws a TempiMonthlyUnavailableException, after handing the final rows to `onProgress`, when some members stay
/// without a calculation.
Future<TempiMonthlyPerformanceBundle> tempiLoadMonthlyPerformance(std::shared_ptr<TempiApi> api,
                                                                  TempiMonthlyLoadRequest request);

} // namespace tempi
