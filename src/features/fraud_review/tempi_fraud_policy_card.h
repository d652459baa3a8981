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
    /// After a save: the page reloads.
    Callback<> onSaved;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
