// One agent's row of the monthly performance table.
#pragma once

#include "core/json.h"
#include "core/text.h"
#include "domain/pay/tempi_monthly_performance.h"

namespace tempi {

struct TempiBonusBreakdownItem {
    QString source;
    double amountFcfa = 0;
    bool isCancelled = false;

    static TempiBonusBreakdownItem fromMap(const Json& row);
    bool operator==(const TempiBonusBreakdownItem&) const = default;
};

struct TempiPerformanceRow {
    QString agentProfileId;
    QString displayLabel;
    OptionalText agentCode;
    std::optional<int> rank;
    qint64 productiveSeconds = 0;
    qint64 expectedWorkSeconds = 0;
    double salesTotalFcfa = 0;
    std::optional<double> reportedSalesBonusFcfa; // as received; see salesBonusFcfa()
    std::optional<double> performanceBonusFcfa;
    QList<TempiBonusBreakdownItem> bonusBreakdown;
    double monthlySalaryFcfa = 0;
    std::optional<double> provisionalExistingSanctionsFcfa;
    std::optional<TempiMonthlyPerformance> monthlyPerformance;
    QString productivityAlgorithmVersion = u"legacy"_s;
    OptionalText calculationAlgorithmVersion;
    QString reviewState = u"unknown"_s;
    QString cacheState = u"legacy"_s;
    OptionalText unavailableReason; // only on a placeholder

    // Never fails: a monthly record that cannot be read is left out.
    static TempiPerformanceRow fromMap(const Json& row);

    bool hasKnownCalculation() const;
    bool hasCertifiedCalculation() const;
    bool calculationIsProvisional() const;
    double salesBonusFcfa() const;
    bool operator==(const TempiPerformanceRow&) const = default;
};

// The rows of one workspace for a range of days.
template <class Row>
struct TempiDateRangeResult {
    QString workspaceId;
    QDate start;
    QDate end;
    bool canEdit = false;
    QList<Row> rows;

    bool operator==(const TempiDateRangeResult&) const = default;
};

struct TempiOvertimeRules {
    double overtimeMaxPercent = 0;
    bool salesCapEnabled = false;
};

struct TempiOvertimeCompensation {
    qint64 overtimeSeconds = 0;
    double amountFcfa = 0;

    bool operator==(const TempiOvertimeCompensation&) const = default;
};

// Time beyond the objective is paid at the salary's rate, up to a share of the salary and maybe to the sales bonus.
TempiOvertimeCompensation tempiOvertimeCompensation(const TempiPerformanceRow& row, const TempiOvertimeRules& rules);

} // namespace tempi
