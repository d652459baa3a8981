// The review of fraud cases: a month of a workspace's cases by status, or the cases of one member's service day.
#pragma once

#include "data/api/tempi_fraud_review_api.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiFraudReviewPanel {
    QString key;
    std::shared_ptr<TempiFraudReviewApi> api;
    /// Any day of the month to open on; the current month without one.
    std::optional<QDate> monthStart;
    /// The service day under review; its presence makes the page show that service alone.
    std::optional<QDate> serviceDay;
    OptionalText memberUid;

    bool focused() const { return serviceDay.has_value(); }
    static std::shared_ptr<ViewState> createState();
};

/// The first day of the month `delta` months away from `month`'s.
QDate tempiFraudMonthMoved(QDate month, int delta);

} // namespace tempi
