// The keyboard and mouse section: the input counters of the period, as totals, a chart and a table.
#pragma once

#include "domain/activity/tempi_input_series.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiInputAnalyticsPanel {
    QList<TempiInputSeriesPoint> series;
    TempiAnalyticsGrain grain = TempiAnalyticsGrain::hour;
    /// Of the periods' starts.
    QString timezone;
    bool loading = false;
    /// A whole workspace is chosen: its series is not read, as it could not be cut to the members in scope.
    bool needsMember = false;
    Callback<TempiAnalyticsGrain> onGrainChanged;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
