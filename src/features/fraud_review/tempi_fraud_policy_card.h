// The detection tolerances of the fraud review, which the platform's owner sets for every workspace.
#pragma once

#include "data/api/tempi_fraud_review_api.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiFraudPolicyCard {
    /// A new revision gives a fresh card.
    QString key;
    Json policy;
    std::shared_ptr<TempiFraudReviewApi> api;
    /// The month of the review that the page shows, which a save reads again after a lost answer.
    QDate month;
    /// After a save: the page reloads.
    Callback<> onSaved;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
