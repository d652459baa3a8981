// Everything that a day card says, worded and ready to be painted.
#pragma once

#include "data/history/tempi_history_day_availability.h"
#include "domain/activity/tempi_daily_history_bucket.h"
#include "domain/fraud/tempi_fraud_summary.h"
#include "domain/pay/tempi_daily_pay.h"

namespace tempi {

struct CompactMetric {
    /// A placeholder or a zero steps back, so that a deduction stands out.
    enum class Stress { quiet, plain, deduction };

    QString label;
    QString value;
    Stress stress = Stress::plain;

    QString spoken() const;
};

struct TempiHistoryMetricPair {
    CompactMetric first;
    CompactMetric second;

    QString spoken() const;
};

struct TempiHistoryPerformanceHeading {
    QString label;
    QString grade;
    QString salary;
    QString efficiency;
    double bar = 0;
    QString spoken;
};

struct TempiHistoryProductivityIndicator {
    CompactMetric metric;
    double bar = 0;
    QString spoken;
};

struct TempiHistoryMouseFraudRow {
    CompactMetric mouse;
    CompactMetric fraud;
    QString fraudTooltip;
};

struct TempiHistoryCardFace {
    /// Empty, and so grey, for a day that is unavailable or pending.
    TempiHistoryPerformance performance;
    bool unavailable = false;

    TempiHistoryPerformanceHeading heading;
    TempiHistoryMetricPair summary;
    TempiHistoryProductivityIndicator productivity;
    TempiHistoryMetricPair input;
    TempiHistoryMouseFraudRow mouseFraud;
    TempiHistoryMetricPair times;
    TempiHistoryMetricPair sanctions;
    QString tooltip;
};

struct TempiHistoryCardFacts {
    const TempiDailyHistoryBucket& bucket;
    TempiHistoryDayAvailability availability = TempiHistoryDayAvailability::known;
    bool compact = true;
    QString timezone;
    TempiHistoryPerformance performance;
    std::optional<TempiDailySalary> dailySalary;
    /// None while the ledger is not known.
    std::optional<TempiHistorySanctionTotals> sanctionTotals;
    /// Of this day alone.
    TempiFraudSummary fraud;
    bool calendarIsProvisional = false;
};

TempiHistoryCardFace tempiHistoryCardFace(const TempiHistoryCardFacts& facts);

/// The day's main figures, and how to read a card.
QString tempiHistoryTooltipMessage(const TempiDailyHistoryBucket& bucket);

} // namespace tempi
