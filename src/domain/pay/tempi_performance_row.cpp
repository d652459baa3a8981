/*
 * Reads an agent's performance row, grades how far its calculation can be relied on, and computes
 * the pay for overtime. Reading tolerates a bad monthly record by dropping it, and later methods
 * then fall back to the row's own figures. The version, review and cache fields together decide
 * whether a calculation is known, certified or provisional. Overtime pay draws on the monthly
 * objective, the salary and the sales bonus.
 */
#include "domain/pay/tempi_performance_row.h"

#include "core/errors.h"
#include "core/numbers.h"
#include "domain/activity/tempi_productivity_rules.h"
#include "domain/pay/tempi_salary.h"
#include "domain/people/tempi_person_name.h"

#include <cmath>

namespace tempi {

namespace {

std::optional<TempiMonthlyPerformance> monthlyPerformanceOf(const Json& row) {
    if (!row["monthly_performance"].isObject()) return std::nullopt;
    try {
        auto record = TempiMonthlyPerformance::fromMap(row["monthly_performance"]);
        // The row's objective replaces the one inside the record, even when the row has none;
        // baseExpectedWorkSeconds() then works from this value.
        record.expectedWorkSeconds = row["expected_work_seconds"].optInteger();
        return record;
    } catch (const FormatError&) {
        // The record is dropped whole, so callers see either a complete record or none.
        return std::nullopt;
    }
}

} // namespace

TempiBonusBreakdownItem TempiBonusBreakdownItem::fromMap(const Json& row) {
    return {
        .source = row["source"].text(),
        .amountFcfa = row["amount_fcfa"].real(),
        .isCancelled = row["is_cancelled"].flag(),
    };
}

TempiPerformanceRow TempiPerformanceRow::fromMap(const Json& row) {
    // A default row supplies the fallback texts, which keeps them the same as the member
    // initializers.
    const TempiPerformanceRow usual;
    // Comparing an empty optional with 0 is false, so absent and negative sanctions both end up as
    // none, while 0 is kept.
    const auto sanctions = row["provisional_existing_sanctions_fcfa"].optReal();
    return {
        .agentProfileId = row["agent_profile_id"].text(),
        .displayLabel = tempiPersonDisplayName(row["display_label"].optText()),
        .agentCode = row["agent_code"].optText(),
        .rank = row["rank"].optInteger(),
        .productiveSeconds = row["productive_time_seconds"].integer(),
        .expectedWorkSeconds = row.firstOf({"expected_work_seconds", "max_time_seconds"}).integer(),
        .salesTotalFcfa = row["sales_total_fcfa"].real(),
        .reportedSalesBonusFcfa = row["sales_bonus_fcfa"].optReal(),
        .performanceBonusFcfa = row["performance_bonus_fcfa"].optReal(),
        .bonusBreakdown = row["bonus_breakdown"].rows(TempiBonusBreakdownItem::fromMap),
        .monthlySalaryFcfa = tempiStoredSalary(row.firstOf({"monthly_salary_fcfa", "salary_fcfa"})).value_or(0),
        .provisionalExistingSanctionsFcfa = sanctions >= 0 ? sanctions : std::nullopt,
        .monthlyPerformance = monthlyPerformanceOf(row),
        .productivityAlgorithmVersion = row["productivity_algorithm_version"].text(usual.productivityAlgorithmVersion),
        .calculationAlgorithmVersion = row["calculation_algorithm_version"].optText(),
        .reviewState = row["review_state"].text(usual.reviewState),
        .cacheState = row["cache_state"].text(usual.cacheState),
    };
}

bool TempiPerformanceRow::hasKnownCalculation() const {
    // The calculation's own version decides when present, and the productivity version only when
    // it is not.
    return cacheState != u"unknown" && tempiIsFraudNetProductivityAlgorithmVersion(
                                           calculationAlgorithmVersion.value_or(productivityAlgorithmVersion));
}

bool TempiPerformanceRow::hasCertifiedCalculation() const {
    // This looks at the productivity version alone. A row whose calculation version qualifies but
    // whose productivity version does not is therefore known without being certified, which makes
    // it provisional.
    return tempiIsFraudNetProductivityAlgorithmVersion(productivityAlgorithmVersion) && reviewState == u"clear" &&
           cacheState == u"fresh";
}

bool TempiPerformanceRow::calculationIsProvisional() const {
    return hasKnownCalculation() && !hasCertifiedCalculation();
}

double TempiPerformanceRow::salesBonusFcfa() const {
    // A reported bonus wins even when it is 0; the breakdown is summed only to replace an absent
    // one, counting sales items that are not cancelled.
    return reportedSalesBonusFcfa.value_or(sumOf(bonusBreakdown, [](const TempiBonusBreakdownItem& item) {
        return item.source == u"sales" && !item.isCancelled ? item.amountFcfa : 0;
    }));
}

TempiOvertimeCompensation tempiOvertimeCompensation(const TempiPerformanceRow& row, const TempiOvertimeRules& rules) {
    const auto displayed = row.monthlyPerformance ? row.monthlyPerformance->displayExpectedWorkSeconds() : std::nullopt;
    // The record's objective may be the one to date, so a running month can show overtime before
    // its end. A displayed 0 is still a value and does not fall back to the row.
    const qint64 expected = displayed.value_or(row.expectedWorkSeconds);
    const qint64 overtime = std::max<qint64>(0, row.productiveSeconds - expected);
    const double salary = row.monthlySalaryFcfa;
    // Both are needed for an hourly rate, and the objective is a divisor below. The overtime is
    // still reported, with an amount of 0.
    if (expected <= 0 || salary <= 0) return {.overtimeSeconds = overtime};

    // A limit that is not finite becomes 0 percent, so nothing is paid.
    const double percent = std::isfinite(rules.overtimeMaxPercent) ? clamp(rules.overtimeMaxPercent, 0, 100) : 0;
    // With a salary of 100000, an objective of 576000 s and 57600 s of overtime, the pro rata
    // amount is 10000; a limit of 5 percent lowers it to 5000.
    double amount =
        std::min(salary * static_cast<double>(overtime) / static_cast<double>(expected), percent * salary / 100);
    // The sales bonus becomes a further ceiling: a bonus of 3000 turns those 5000 into 3000, and a
    // negative bonus gives 0.
    if (rules.salesCapEnabled) amount = clamp(row.salesBonusFcfa(), 0, amount);
    return {.overtimeSeconds = overtime, .amountFcfa = amount};
}

} // namespace tempi
