// The monthly bonus on balances that agents recovered through Mirvale. It is money, so its answer is read strictly.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

struct TempiRecallsBonusRow {
    QString agentProfileId;
    QString agentCode;
    QString displayLabel;
    QString status; // "complete", "partial_attribution" or "source_unavailable"
    double eligibleTotalFcfa = 0;
    double knownBonusFcfa = 0;
    std::optional<double> amountFcfa; // present exactly when the row is complete
    int receiptCount = 0;

    static TempiRecallsBonusRow fromMap(const Json& row);
    bool isComplete() const { return status == u"complete"; }
    bool operator==(const TempiRecallsBonusRow&) const = default;
};

// What was asked for, and the answer must be about.
struct TempiRecallsScope {
    QString workspaceId;
    QDate month;
    QStringList expectedAgentIds;
};

struct TempiRecallsBonus {
    QString workspaceId;
    QDate month; // its first day
    double ratePercent = 0;
    double divisor = 1;
    int revision = 0;
    int unassignedCount = 0;
    bool canEdit = false;
    bool sourceReady = false;
    bool canViewTurnover = false;
    QList<TempiRecallsBonusRow> rows;

    static TempiRecallsBonus fromMap(const Json& answer, const TempiRecallsScope& scope);
    bool operator==(const TempiRecallsBonus&) const = default;
};

// A rate from 0 to 100, and a divisor above 0 and at most 1000.
bool tempiRecallsRatesAreValid(double ratePercent, double divisor);

} // namespace tempi
