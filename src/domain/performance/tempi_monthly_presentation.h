// The French texts of a month's performance figures: numbers, ratios, money and notes, the state of the month's
// projection and the source of a day's planning. A missing or non-finite figure reads "—".
#pragma once

#include "domain/pay/tempi_monthly_performance.h"

namespace tempi {

/// At most two decimals and a decimal comma, without grouping: 12.5 → "12,5", 18.0 → "18", 1000000 → "1000000".
QString tempiMonthlyNumber(std::optional<double> value);
/// A ratio: 0.955 → "95,5 %".
QString tempiMonthlyPercent(std::optional<double> ratio);
QString tempiMonthlyMoney(std::optional<double> amountFcfa);
/// Out of 20: 14.25 → "14,25/20".
QString tempiMonthlyNote(std::optional<double> note);

/// What the month's figures stand for: the whole month, or the planned days elapsed so far.
QString tempiMonthlyProgressDescription(const std::optional<TempiMonthlyPerformance>& month);

/// Where a day's expected time came from (TempiMonthlyPerformanceDay::expectedSource).
QString tempiMonthlyPlanningSourceLabel(const QString& source);

} // namespace tempi
