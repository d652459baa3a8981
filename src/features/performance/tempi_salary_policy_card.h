// The workspace's monthly salary policy, in one row above the monthly table: the base days, the trainee ceiling, the
// normal threshold, the overtime cap and whether the sales bonus caps overtime, and the trainee threshold that follows.
#pragma once

#include "core/future.h"
#include "domain/pay/tempi_salary.h"
#include "ui/kit/tempi_form_write.h"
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
    /// Whether the page may edit; the policy's own flag must allow it too.
    bool editable = false;
    /// The days of the month, Sundays left out.
    int baseDays = 0;
    bool canExpand = false;
    /// The write that saves the values typed, or none where the page may not save them. Only given values in
    /// range: a ceiling above 0 and a threshold above 1 and at most 20.
    std::function<std::optional<TempiWriteAttempt>(TempiSalaryPolicyInput)> save;
    /// Once the write is applied, or found applied after its answer was lost.
    Callback<> onSaved;
    Callback<> onExpand;
    /// The table's toolbar, at the end of the row.
    View toolbar;

    static std::shared_ptr<ViewState> createState();
};

/// "Plafond HS": 0, 5, …, 100 %.
struct TempiOvertimePercentField {
    double value = 20;
    bool enabled = false;
    Callback<double> onChanged;

    View build(Context) const;
};

/// "Plafond ventes": whether the sales bonus caps overtime pay.
struct TempiOvertimeSalesCapField {
    bool value = true;
    bool enabled = false;
    Callback<bool> onChanged;

    View build(Context) const;
};

/// The message for a value out of range, or none.
std::optional<QString> tempiSalaryPolicyInputError(std::optional<double> ceiling, std::optional<double> threshold,
                                                   std::optional<double> percent);

/// The trainee threshold that a typed normal threshold gives: one point less, "—" outside (1, 20].
QString tempiTraineeThresholdText(const QString& typedThreshold);

} // namespace tempi
