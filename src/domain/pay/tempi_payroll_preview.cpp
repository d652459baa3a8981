/*
 * Builds an agent's payroll line from the performance row, the recall bonus and the ledger's
 * sanctions. The ledger is first filtered and summed by agent, and the recall row is looked up by
 * agent id; the results are then passed to the row builder. Figures that cannot be known stay
 * absent and leave the net absent too, while contradictory or negative bonuses throw.
 */
#include "domain/pay/tempi_payroll_preview.h"

#include "core/errors.h"
#include "domain/sanctions/tempi_sanction_labels.h"

#include <cmath>

namespace tempi {
namespace {

constexpr auto kWebsiteType = u"website_usage";

// Either the pending flag or the status text is enough; the text is normalized, so " Draft "
// counts as well.
bool awaitsValidation(const TempiAttendanceSanction& sanction) {
    const QString status = sanction.status.trimmed().toLower();
    return sanction.isPending || status == u"pending" || status == u"draft";
}

/// Only a finite amount of at least 0 is kept.
std::optional<double> nonNegative(std::optional<double> value) {
    return value && std::isfinite(*value) && *value >= 0 ? value : std::nullopt;
}

std::optional<double> finite(std::optional<double> value) {
    return value && std::isfinite(*value) ? value : std::nullopt;
}

} // namespace

bool tempiSanctionIsDeducted(const TempiAttendanceSanction& sanction) {
    if (sanction.isCancelled || !tempiSanctionIsVisible(sanction)) return false;
    // Awaiting validation holds back website sanctions only; a pending sanction of another type is
    // still deducted.
    return !(sanction.type == kWebsiteType && awaitsValidation(sanction));
}

// An agent with no deductible item has no entry in the result, rather than an entry of zero.
QHash<QString, double> tempiPayrollLedgerSums(const QList<TempiAttendanceSanction>& items) {
    QHash<QString, double> sums;
    for (const auto& item : items) {
        // A single NaN or infinite amount would spoil the agent's whole sum, so it is skipped.
        if (!tempiSanctionIsDeducted(item) || !std::isfinite(item.amountFcfa)) continue;
        // Stored amounts of -500 and 500 add up to 1000 instead of cancelling out.
        sums[item.agentProfileId] += std::abs(item.amountFcfa);
    }
    return sums;
}

std::optional<TempiRecallsBonusRow> tempiRecallRowOf(const TempiRecallsBonus& recalls, const QString& agentProfileId) {
    for (const auto& row : recalls.rows)
        if (row.agentProfileId == agentProfileId) return row;
    return std::nullopt;
}

TempiStatTeamRow tempiPayrollPreviewRow(const TempiPerformanceRow& row,
                                        const std::optional<TempiRecallsBonusRow>& recall,
                                        std::optional<double> ledgerSanctions) {
    if (recall && recall->agentProfileId != row.agentProfileId)
        throw FormatError(u"Mirvale payroll identity changed."_s);
    const bool recallComplete = recall && recall->amountFcfa.has_value();
    // An absent amount counts as 0 here, but recallComplete stays false and blocks the net below.
    const double recallBonus = recallComplete ? *recall->amountFcfa : 0;
    if (!std::isfinite(recallBonus) || recallBonus < 0) throw FormatError(u"Invalid Mirvale payroll bonus."_s);

    const auto& monthly = row.monthlyPerformance;
    const bool known = row.hasKnownCalculation() && monthly.has_value();
    // Progress takes the place of the monthly figures as a whole: if it exists without a salary or
    // a note, the month's own value is not used instead.
    const auto& progress = known ? monthly->progress : std::nullopt;
    const std::optional<double> salary =
        known ? (progress ? progress->salaryNoteFcfa : monthly->salaryNoteFcfa) : std::nullopt;
    const std::optional<double> note = known ? (progress ? progress->note : monthly->note) : std::nullopt;
    // Without a known note the bonus is dropped, which also leaves the net absent.
    const std::optional<double> performanceBonus = note ? finite(row.performanceBonusFcfa) : std::nullopt;
    const std::optional<double> salesBonus = finite(row.reportedSalesBonusFcfa);
    // A provisional figure on the row wins over the ledger, even when it is 0. An invalid one
    // gives none and does not fall back to the ledger.
    const std::optional<double> sanctions =
        row.provisionalExistingSanctionsFcfa ? nonNegative(row.provisionalExistingSanctionsFcfa) : ledgerSanctions;

    // Non-finite bonuses have already become absent, so what throws here is a negative one.
    for (const auto& bonus : {salesBonus, performanceBonus})
        if (bonus && (!std::isfinite(*bonus) || *bonus < 0)) throw FormatError(u"Invalid canonical payroll bonuses."_s);

    std::optional<double> net;
    // nonNegative() serves as a presence test, so a salary or a sanction total of 0 passes. For
    // example, 100000 + 5000 + 10000 + 2000 - 20000 gives 97000; sanctions of 150000 would give 0,
    // not a negative net.
    if (recallComplete && salesBonus && performanceBonus && nonNegative(salary) && nonNegative(sanctions))
        net = std::max(0.0, *salary + *salesBonus + *performanceBonus + recallBonus - *sanctions);

    return {.agentProfileId = row.agentProfileId,
            .displayLabel = row.displayLabel,
            .salesTotalFcfa = row.salesTotalFcfa,
            .salesBonusFcfa = salesBonus,
            .performanceBonusFcfa = performanceBonus,
            .savBonusFcfa = 0,
            .recallBonusFcfa = recallBonus,
            .recallBonusComplete = recallComplete,
            .sanctionsFcfa = sanctions,
            .rank = row.rank.value_or(0),
            .salaryNoteFcfa = salary,
            .netFcfa = net,
            .unavailableReason = row.cacheState == u"unavailable"
                                     ? std::optional(row.unavailableReason.value_or(u"Calcul à relancer"_s))
                                     : std::nullopt};
}

} // namespace tempi
