// The workspace's salary policy above the monthly table: the thresholds that an owner may change, and what they give.
#pragma once

#include "core/future.h"
#include "domain/pay/tempi_salary.h"
#include "ui/view/state.h"

namespace tempi {

struct TempiSalaryPolicyInput {
    double traineeSalaryCeilingFcfa = 0;
    double normalThresholdNote = 0;
    double overtimeMaxPercent = 0;
    bool overtimeSalesCapEnabled = false;
};

struct TempiSalaryPolicyCard {
    std::optional<TempiSalaryPolicy> policy;
    bool editable = false;
    /// Only given values in range: a ceiling above 0 and a threshold above 1 and at most 20.
    std::function<Future<>(TempiSalaryPolicyInput)> onSave;
    int baseDays = 0;
    Callback<> onOpenExpanded;
    bool hasRows = false;
    /// The table's toolbar, at the foot of the card.
    View toolbar;

    static std::shared_ptr<ViewState> createState();
};

/// The message for a value out of range, or none.
std::optional<QString> tempiSalaryPolicyInputError(std::optional<double> ceiling, std::optional<double> threshold,
                                                   std::optional<double> percent);

} // namespace tempi
