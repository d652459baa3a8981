// What the fraud review has made of the period in view, and how its figures are worded.
#pragma once

#include "core/callback.h"
#include "domain/fraud/tempi_fraud_summary.h"
#include "ui/view/context.h"

namespace tempi {

inline const TempiFraudSummary kTempiUnavailableFraudSummary{.status = TempiFraudSummaryStatus::unavailable};
/// A deduction is taken off the pay: the summary of a scope whose pay the viewer may not see is not read.
inline const TempiFraudSummary kTempiHiddenFraudSummary{.status = TempiFraudSummaryStatus::hidden};

struct TempiFraudSummaryScope {
    TempiFraudSummary summary;
    /// Opens the review of one day of the member in view.
    Callback<QDate> review;

    static std::shared_ptr<const TempiFraudSummaryScope> maybeOf(const Context& context) {
        return context.find<TempiFraudSummaryScope>();
    }
};

/// An amount as a deduction, to the franc: "-2 500 FCFA", and "0 FCFA".
QString tempiFormatDeduction(double amountFcfa);

QString tempiFraudSummaryValue(const TempiFraudSummary& summary);
QString tempiFraudSummaryTooltip(const TempiFraudSummary& summary);
/// The tracked arrival, else the connection time that the review retained.
std::optional<WallClock> tempiFraudDisplayedArrival(const TempiFraudSummary& summary, std::optional<WallClock> arrival,
                                                    const QString& timezone);
/// True while a decision that could still lower the productive time is awaited.
bool tempiFraudCreditsAreProvisional(const TempiFraudSummary& summary);
QString tempiProvisionalValue(const QString& text, bool provisional);
/// What a tooltip says of such figures.
QString tempiProvisionalValuesNote();

} // namespace tempi
