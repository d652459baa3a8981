// The graded month of a list of agents, and the salary policy behind it. Every failure reaches the caller.
#pragma once

#include "data/tempi_api.h"
#include "domain/pay/tempi_performance_row.h"
#include "domain/pay/tempi_salary.h"

namespace tempi {

struct TempiCachedPerformancePage {
    TempiDateRangeResult<TempiPerformanceRow> result;
    int totalRows = 0;
    /// None on the last page.
    std::optional<int> nextOffset;

    bool operator==(const TempiCachedPerformancePage&) const = default;
};

namespace TempiMonthlyPerformanceApi {

struct PageQuery {
    QString workspaceId;
    /// Any of its days.
    QDate month;
    QString timezone;
    QStringList agentProfileIds;
    int offset = 0;
};

/// Up to 100 rows. A FormatError unless the envelope, the paging and every row hold together.
Future<TempiCachedPerformancePage> fetchCachedMonthlyPerformancePage(const std::shared_ptr<TempiApi>& api,
                                                                     const PageQuery& query);

Future<TempiSalaryPolicy> fetchMonthlyPerformancePolicy(std::shared_ptr<TempiApi> api, QString workspaceId);

struct PolicyWrite {
    QString workspaceId;
    double normalThresholdNote = 0;
    double traineeSalaryCeilingFcfa = 0;
    double overtimeMaxPercent = 0;
    bool overtimeSalesCapEnabled = false;

    bool operator==(const PolicyWrite&) const = default;
};

/// An ArgumentError, before anything is sent, for a value out of range; a FormatError unless the answer echoes it.
Future<> saveMonthlyPerformancePolicy(std::shared_ptr<TempiApi> api, PolicyWrite policy);

} // namespace TempiMonthlyPerformanceApi

namespace TempiMonthlyPerformanceRepository = TempiMonthlyPerformanceApi;

} // namespace tempi
