// The owner's decision on one fraud case: its reason and, for a confirmation, the minutes and amount quoted for it.
#pragma once

#include "data/api/tempi_fraud_review_api.h"
#include "ui/view/overlay.h"

namespace tempi {

struct TempiFraudDecisionDialog {
    /// Carries the quote that the page fetched under `quote`.
    Json fraudCase;
    /// "confirm", "dismiss" or "restore".
    QString action;
    std::shared_ptr<TempiFraudReviewApi> api;
    Close<TempiFraudDecision> close;

    static std::shared_ptr<ViewState> createState();
};

/// Nothing when the owner closes it without deciding.
Future<std::optional<TempiFraudDecision>> showTempiFraudDecision(Context context, Json fraudCase, QString action,
                                                                 std::shared_ptr<TempiFraudReviewApi> api);

} // namespace tempi
