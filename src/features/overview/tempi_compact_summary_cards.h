// The fourteen figures at the top of the overview.
#pragma once

#include "domain/fraud/tempi_fraud_summary.h"
#include "ui/view/view.h"
#include "viewmodel/tempi_dashboard_aggregates.h"

namespace tempi {

/// How the source of one figure stands.
struct TempiMetricSource {
    bool pending = false;
    bool unavailable = false;
};

struct TempiCompactSummaryCards {
    QString name = u"tempi-summary-ready"_s;
    std::optional<TempiTeamSummary> summary;
    std::optional<WallClock> firstArrival;
    std::optional<WallClock> lastDeparture;
    bool loading = false;
    bool unavailable = false;
    /// The figures are remembered ones, and newer ones are on their way.
    bool refreshing = false;
    // These two are read apart from the others.
    TempiMetricSource online;
    TempiMetricSource lateness;
    std::optional<qint64> expectedSeconds;
    TempiFraudSummary fraud;
    QString timezone;
    Callback<> onFraud;

    View build(Context context) const;
};

} // namespace tempi
