// A member's month, graded from their productive time against the planning, and the pay that follows.
#pragma once

#include "core/date_time.h"
#include "sandbox/frame/call.h"

namespace tempi::sandbox {

struct RecallsPolicy {
    double ratePercent = 10;
    double divisor = 2;
    int revision = 0;
};

/// A workspace's rates, beside the threshold and the ceiling that it holds itself.
struct PayPolicy {
    double overtimeMaxPercent = 20;
    bool overtimeSalesCapEnabled = true;
    double bonusBasePercent = 1;
    double bonusReductionPercent = 0;
    double performanceBonusPercent = 5;
    QHash<QDate, RecallsPolicy> recallsByMonth;
};

PayPolicy& payPolicyOf(const Call& call);

struct GradedMonth {
    const Member* member = nullptr;
    int rank = 0;
    qint64 productiveSeconds = 0;
    qint64 expectedSeconds = 0;
    /// The monthly performance record, with its days and its `progress`.
    Json record;

    double salesTotalFcfa = 0;
    double salesBonusFcfa = 0;
    double performanceBonusFcfa = 0;
    int recallReceipts = 0;
    double recalledFcfa = 0;
    double recallsBonusFcfa = 0;
};

/// The month of `p_month`, in the call's zone; without a rank.
GradedMonth gradedMonthOf(const Call& call, const Member& member);

/// The same for each of them, the best note first, ranked among them; equal notes share a rank.
QList<GradedMonth> rankedMonthsOf(const Call& call, const QList<const Member*>& members);

} // namespace tempi::sandbox
