/*
 * Checks and reads the answer about a month's recall bonus, refusing it whole at the first
 * contradiction. The answer must first match the requested scope, then its rows must cover exactly
 * the expected agents, and last its rates and completeness must agree with each other. Each failed
 * check throws a FormatError, so a caller never receives a partly checked bonus.
 */
#include "domain/pay/tempi_recalls_bonus.h"

#include "core/errors.h"

namespace tempi {

namespace {

constexpr double kLargestDivisor = 1000;

// An absent integer compares as less than 0, so it fails like a negative one.
bool isCount(const Json& value) {
    return value.ifInteger() >= 0;
}

double amount(const Json& value) {
    // The condition is negated so that an absent value or NaN is refused too; neither satisfies
    // the comparison.
    if (!(value.ifNumber() >= 0)) throw FormatError(u"Invalid Mirvale amount."_s);
    return value.real();
}

bool answersScope(const Json& answer, const TempiRecallsScope& scope) {
    // The month's end is exclusive: an answer for March must run from 1 March to 1 April. Counts
    // and booleans are checked for type here because the later reads do not tell a missing value
    // from a default.
    return answer["schema_version"] == "tempi.recalls.month.v1" && answer["workspace_id"] == scope.workspaceId &&
           answer["month_start"] == startOfMonth(scope.month) && answer["month_end"] == startOfMonth(scope.month, 1) &&
           answer["timezone"] == "Africa/Douala" && answer["currency_code"] == "XAF" && answer["rows"].isArray() &&
           isCount(answer["revision"]) && isCount(answer["unassigned_count"]) && answer["source_ready"].isBool() &&
           answer["can_edit"].isBool();
}

QList<TempiRecallsBonusRow> rowsOfAgents(const Json& answerRows, const QStringList& agentIds) {
    QList<TempiRecallsBonusRow> rows;
    QSet<QString> ids;
    for (const Json& row : answerRows.items()) {
        rows.append(TempiRecallsBonusRow::fromMap(row));
        ids.insert(rows.last().agentProfileId);
    }
    // The size test catches duplicates and the set test catches missing or extra agents; order
    // does not matter. Rows for A, A and B give three rows but two ids, so they are refused.
    if (ids.size() != rows.size() || ids != toSet(agentIds)) throw FormatError(u"Invalid Mirvale identity."_s);
    return rows;
}

} // namespace

bool tempiRecallsRatesAreValid(double ratePercent, double divisor) {
    // A rate of 0 is allowed but a divisor of 0 is not, and NaN fails these comparisons.
    return ratePercent >= 0 && ratePercent <= 100 && divisor > 0 && divisor <= kLargestDivisor;
}

TempiRecallsBonusRow TempiRecallsBonusRow::fromMap(const Json& row) {
    const OptionalText id = nonEmpty(row["agent_profile_id"].ifString());
    const QString status = row["status"].ifString().value_or(QString());
    const bool hasAmount = !row["amount_fcfa"].isNull();
    // The amount and the status must agree both ways: a complete row needs an amount, and any
    // other row must have a null one, even if its known bonus is above 0.
    if (!id || !isOneOf(status, {u"complete", u"partial_attribution", u"source_unavailable"}) ||
        !isCount(row["receipt_count"]) || hasAmount != (status == u"complete"))
        throw FormatError(u"Invalid Mirvale row."_s);
    return {
        .agentProfileId = *id,
        .agentCode = row["agent_code"].text(),
        .displayLabel = row["display_label"].text(),
        .status = status,
        .eligibleTotalFcfa = amount(row["eligible_total_fcfa"]),
        .knownBonusFcfa = amount(row["known_bonus_fcfa"]),
        .amountFcfa = hasAmount ? std::optional(amount(row["amount_fcfa"])) : std::nullopt,
        .receiptCount = row["receipt_count"].integer(),
    };
}

TempiRecallsBonus TempiRecallsBonus::fromMap(const Json& answer, const TempiRecallsScope& scope) {
    if (!answersScope(answer, scope)) throw FormatError(u"Invalid Mirvale period or scope."_s);
    const auto rows = rowsOfAgents(answer["rows"], scope.expectedAgentIds);
    const TempiRecallsBonus bonus{
        .workspaceId = scope.workspaceId,
        .month = startOfMonth(scope.month),
        .ratePercent = amount(answer["rate_percent"]),
        .divisor = amount(answer["divisor"]),
        .revision = answer["revision"].integer(),
        .unassignedCount = answer["unassigned_count"].integer(),
        .canEdit = answer["can_edit"].isTrue(),
        .sourceReady = answer["source_ready"].isTrue(),
        .canViewTurnover = answer["can_view_turnover"].isTrue(),
        .rows = rows,
    };
    // An unready source or a single unassigned item means that no agent's total can be final, so
    // one complete row among the others makes the answer contradictory.
    const bool mayBeComplete = bonus.sourceReady && bonus.unassignedCount == 0;
    if (!tempiRecallsRatesAreValid(bonus.ratePercent, bonus.divisor) ||
        (!mayBeComplete && std::ranges::any_of(rows, &TempiRecallsBonusRow::isComplete)))
        throw FormatError(u"Invalid Mirvale coverage."_s);
    return bonus;
}

} // namespace tempi
