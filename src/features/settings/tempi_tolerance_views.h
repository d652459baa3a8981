// The views of the productivity tolerance: a duration picked to three seconds, a month's productivity under four
// readings of the tolerance, and the adjustments recorded.
#pragma once

#include "domain/policy/tempi_tolerance.h"
#include "ui/view/view.h"
#include "viewmodel/tempi_productivity_tolerance_controller.h"

namespace tempi {

/// From 0 to 300 seconds: half minutes by a slider or chips, then up to 27 seconds more by steps of 3.
struct TempiToleranceDurationSelector {
    QString name;
    int value = 0;
    bool enabled = false;
    Callback<int> onChanged;

    View build(Context context) const;
};

/// What the selector reports for a half-minute picked by the slider or a chip, the fine part kept below the maximum.
int tempiToleranceWithCoarse(int coarse, int current);
/// What it reports for a fine step picked.
int tempiToleranceWithFine(int fine, int current);

/// "mars 2025".
QString tempiToleranceMonthLabel(QDate month);
/// "05/03/2025 14:30" as the zone's clocks showed it.
QString tempiToleranceDateTime(Instant instant, const QString& timezone);

struct TempiToleranceComparisonPanel {
    std::shared_ptr<TempiProductivityToleranceController> controller;
    std::optional<TempiProductivityToleranceComparison> comparison;

    View build(Context context) const;
};

struct TempiToleranceHistoryList {
    QList<TempiProductivityToleranceEvent> events;
    QString timezone;

    View build(Context context) const;
};

} // namespace tempi
